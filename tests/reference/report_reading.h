#pragma once
// The literal reading of a report held whole in memory, which the tests
// and fuzz checks compare the program's streaming reading against: each
// rule read the plain way, line by line and field by field.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorna::reference {

// True when the first line of `bytes` is as long as the whole buffer: no
// carriage return and no 0x1A anywhere (lines ending in line feeds alone,
// which the line rule would read as one line). True for an empty buffer.
bool NeedsLineEndConversion(std::string_view bytes);

// Replaces every line feed of `bytes` by carriage return + line feed and
// appends one carriage return + line feed.
void ConvertLineEnds(std::string& bytes);

// True when one of the first 10 lines contains "V.ORNA-4 SYSTEM TEST"
// (byte-exact, case-sensitive).
bool IsValidTestFile(std::string_view bytes);

// The date of the first line holding "M/D/Y : " (TestDateOfLine); empty
// text when no line holds the label.
std::string ReadTestDate(std::string_view bytes);

// The test name of the first line holding "TEST Name " (TestNameOfLine);
// empty text when no line holds the mark.
std::string ReadTestName(std::string_view bytes);

// One field box of a record line. ChannelValue[0] is channel 1.
struct BoxRecord {
  float BoxNumber = 0;
  std::array<float, 4> ChannelValue{};
};

// A record when the first four characters of `line`, read as a number
// (TextNumber), give a value above 0: fields 1 to 5 (the runs of
// non-blanks after the first; tabs do not separate) are the box number and
// the four channel values, each read by TextNumber and rounded to float; a
// missing field reads as 0. Nothing for any other line.
std::optional<BoxRecord> ParseRecordLine(std::string_view line);

}  // namespace vorna::reference
