#pragma once
// The lines of a test report: the identification, the date and test name
// header lines, and the fields of the per-box record lines. Every reader
// works on one line as the line rule of chunked_line_reader.h gives it;
// none of them fails or reports anything.

#include <array>
#include <optional>
#include <string>
#include <string_view>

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

// The box number of a record line's first field, by the text-number rule
// rounded to float: read only when the box's number is wanted.
float BoxNumberOfField(std::string_view boxNumberField);

}  // namespace vorna
