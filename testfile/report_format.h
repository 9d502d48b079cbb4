#pragma once
// The lines of a test report: the identification, the date and test name
// header lines, and the fields of the per-box record lines. Every reader
// works on one line as the line rule of chunked_line_reader.h gives it;
// none of them fails or reports anything.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/plain_decimal.h"
#include "testfile/record_fields.h"

namespace vorna {

inline constexpr std::string_view kIdentificationText = "V.ORNA-4 SYSTEM TEST";
inline constexpr std::string_view kDateLabel = "M/D/Y : ";
inline constexpr std::string_view kTestNameMark = "TEST Name ";
inline constexpr std::string_view kTestNameLabel = "TEST Name : ";
// Number of lines at the start of a report that may hold the identification.
inline constexpr int kIdentificationLines = 10;

// The test date "DD-MM-YYYY" of a line holding "M/D/Y : ": the text after
// that label, trimmed, read at fixed positions (characters 1-2 month, 4-5
// day, the last four the year, each trimmed). Nothing for any other line.
// A report's date is that of its first such line.
// The test name of a line holding "TEST Name ": the text after
// "TEST Name : ", trimmed, cut before its first run of five blanks (empty
// when the line lacks "TEST Name : "). Nothing for any other line. A
// report's test name is that of its first such line.
std::optional<std::string> TestDateOfLine(std::string_view line);
std::optional<std::string> TestNameOfLine(std::string_view line);

// The value of `field`, one of `line`'s, by the text-number rule rounded to
// float.
float RecordFieldValue(std::string_view line, std::string_view field);

// RecordFieldValue of a plain field (an optional sign, then digits with at
// most one point) of 1 to 16 bytes, read in a few word operations, inline.
// False for a field of another form or length, or too close to the line's
// start to be read as words: RecordFieldValue then reads it.
inline bool PlainFieldValue(std::string_view line, std::string_view field, float& value) {
  const char* const end = field.data() + field.size();
  const std::ptrdiff_t readable = end - line.data();
#ifdef __SSE2__
  if (readable >= 16) return ReadPlainDecimalOfSixteenBytes(field.data(), end, value);
#endif
  return readable >= 8 && ReadShortPlainDecimal(field.data(), end, value);
}

// The box number of a record line's first field, by the text-number rule
// rounded to float: read only when the box's number is wanted.
float BoxNumberOfField(std::string_view boxNumberField);

}  // namespace vorna
