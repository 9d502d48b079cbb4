#include "testfile/report_format.h"

#include <algorithm>

#include "base/text_helpers.h"
#include "numbers/number_text.h"
#include "numbers/plain_decimal.h"
#include "testfile/blank_runs.h"

namespace vorna {
namespace {

std::string_view SkipLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimmedView(std::string_view text) {
  text = SkipLeadingBlanks(text);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Characters `first` (counted from 1) to `first + count - 1`, as far as the
// text reaches.
std::string_view Middle(std::string_view text, std::size_t first, std::size_t count) {
  if (first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::string_view LastCharacters(std::string_view text, std::size_t count) {
  return text.substr(text.size() - std::min(count, text.size()));
}

}  // namespace

std::optional<std::string> TestDateOfLine(std::string_view line) {
  const std::size_t label = line.find(kDateLabel);
  if (label == std::string_view::npos) return std::nullopt;
  const std::string_view text = TrimmedView(line.substr(label + kDateLabel.size()));
  const std::string month = TrimBlanks(Middle(text, 1, 2));
  const std::string day = TrimBlanks(Middle(text, 4, 2));
  const std::string year = TrimBlanks(LastCharacters(text, 4));
  return day + "-" + month + "-" + year;
}

std::optional<std::string> TestNameOfLine(std::string_view line) {
  if (line.find(kTestNameMark) == std::string_view::npos) return std::nullopt;
  const std::size_t label = line.find(kTestNameLabel);
  if (label == std::string_view::npos) return std::string();
  const std::string_view name = TrimmedView(line.substr(label + kTestNameLabel.size()));
  return std::string(name.substr(0, name.find("     ")));
}

namespace {

// The record test: the first four characters read as a number above 0.
// Most lines of a report start with blanks and a digit from 1 to 9, which
// settles it without reading the number.
bool StartsARecord(std::string_view line) {
  const std::string_view start = line.substr(0, 4);
  std::size_t first = 0;
  while (first < start.size() && (start[first] == ' ' || start[first] == '\t' || start[first] == '\n')) ++first;
  if (first < start.size() && start[first] >= '1' && start[first] <= '9') return true;
  return TextNumber(start) > 0;
}

// A field's value the slow way, for the fields of other forms; kept out of
// the loop over a line's fields so that the quick way inlines there.
__attribute__((noinline)) float FieldValueOfAnyForm(const char* begin, const char* end) {
  const char* position = begin;
  double number = 0;
  if (!ReadPlainDecimalField(position, end, number)) {
    number = TextNumber(std::string_view(begin, static_cast<std::size_t>(end - begin)));
  }
  return static_cast<float>(number);
}

// Fields 1 to 5 of a line: the runs of non-blanks after the first; a
// missing field is empty.
void FindFields(std::string_view line, RecordFields& fields) {
  std::uint64_t blanks = 0;
  if (line.size() >= 16 && line.size() <= kMostBytesForBlankMask && BlankMask(line.data(), line.size(), blanks)) {
    FieldsFromBlankMask(line, blanks, fields);
    return;
  }
  // The line without its leading blanks starts with the first run; each
  // round moves past the next blank and the blanks after it, and the field
  // runs to the blank after.
  const std::string_view rest = SkipLeadingBlanks(line);
  const char* position = rest.data();
  const char* const end = rest.data() + rest.size();
  for (std::string_view& field : fields) {
    while (position != end && *position != ' ') ++position;
    while (position != end && *position == ' ') ++position;
    const char* const start = position;
    while (position != end && *position != ' ') ++position;
    field = std::string_view(start, static_cast<std::size_t>(position - start));
  }
}

}  // namespace

bool ParseRecordLineOfAnyForm(std::string_view line, RecordFields& fields) {
  if (!StartsARecord(line)) return false;
  FindFields(line, fields);
  return true;
}

bool ParseLongRecordLine(std::string_view line, RecordFields& fields) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  if (TwoBlankMasks(line, low, high)) return ParseRecordLineFromTwoBlankMasks(line, low, high, fields);
  return ParseRecordLineOfAnyForm(line, fields);
}

float RecordFieldValue(std::string_view line, std::string_view field) {
  // Sign, digits and a point the quick way, anything else by TextNumber.
  float quick = 0;
  if (PlainFieldValue(line, field, quick)) return quick;
  return FieldValueOfAnyForm(field.data(), field.data() + field.size());
}

float BoxNumberOfField(std::string_view boxNumberField) {
  return FieldValueOfAnyForm(boxNumberField.data(), boxNumberField.data() + boxNumberField.size());
}

}  // namespace vorna
