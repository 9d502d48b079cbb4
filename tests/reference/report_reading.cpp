/*
 * Reference readers over a whole report. Line ends can be converted to the carriage-return rule,
 * and the identification, date and test name are each found by a fresh scan from the first line.
 * Record lines are split into their fields.
 */
#include "tests/reference/report_reading.h"

#include <algorithm>
#include <vector>

#include "numbers/number_text.h"
#include "testfile/report_format.h"
#include "tests/reference/line_reader.h"

namespace vorna::reference {

bool NeedsLineEndConversion(std::string_view bytes) {
  // The explicit length of 2 makes the search set hold both CR and 0x1A.
  return bytes.find_first_of(std::string_view("\r\x1A", 2)) == std::string_view::npos;
}

void ConvertLineEnds(std::string& bytes) {
  std::string converted;
  for (const char byte : bytes) {
    if (byte == '\n') {
      converted += "\r\n";
    } else {
      converted += byte;
    }
  }
  // The trailing CR LF ends the last line, so "a\nb" becomes "a\r\nb\r\n".
  converted += "\r\n";
  bytes.swap(converted);
}

bool IsValidTestFile(std::string_view bytes) {
  LineReader reader(bytes);
  std::string_view line;
  // Stops after kIdentificationLines lines or at the end of the readable text, whichever comes
  // first.
  for (int count = 0; count < kIdentificationLines && reader.Next(line); ++count) {
    if (line.find(kIdentificationText) != std::string_view::npos) return true;
  }
  return false;
}

std::string ReadTestDate(std::string_view bytes) {
  LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) {
    if (std::optional<std::string> date = TestDateOfLine(line)) return std::move(*date);
  }
  return {};
}

std::string ReadTestName(std::string_view bytes) {
  LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) {
    if (std::optional<std::string> name = TestNameOfLine(line)) return std::move(*name);
  }
  return {};
}

std::optional<BoxRecord> ParseRecordLine(std::string_view line) {
  // Only lines whose first four characters read as a number above 0 count as records.
  if (!(TextNumber(line.substr(0, 4)) > 0)) return std::nullopt;
  std::vector<std::string_view> runs;
  // Splits on spaces alone into runs of other bytes: "7 12 1.5 2 3 4" gives the runs "7", "12",
  // "1.5", "2", "3" and "4".
  for (std::size_t position = 0; position < line.size();) {
    const std::size_t start = line.find_first_not_of(' ', position);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    runs.push_back(line.substr(start, end - start));
    position = end;
  }
  std::array<float, 5> fields{};
  // The first run is skipped and the next five fill the box number and channels 1 to 4, so the
  // example gives box 12. Fields with no run left keep their zero.
  for (std::size_t field = 0; field < fields.size() && field + 1 < runs.size(); ++field) {
    fields[field] = static_cast<float>(TextNumber(runs[field + 1]));
  }
  BoxRecord record;
  record.BoxNumber = fields[0];
  std::copy(fields.begin() + 1, fields.end(), record.ChannelValue.begin());
  return record;
}

}  // namespace vorna::reference
