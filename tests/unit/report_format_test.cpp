/*
 * Checks the reference readers of report text. They cover line-end detection and conversion,
 * identification by a marker line, the date and test-name labels, and box record lines, tested on
 * fixtures, random bytes and a 100-megabyte line. RecordsOf splits text with the reference
 * LineReader and keeps each line that ParseRecordLine accepts, in file order. Record-line results
 * are also compared with the "record_line" fuzz target. An empty string from that target's check
 * means the program's own parsing gave the same record bit for bit.
 */
#include "testfile/report_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "io/file_access.h"
#include "test_files.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/reference/line_reader.h"
#include "tests/reference/line_reader.h"
#include "tests/reference/report_reading.h"

namespace vorna {
namespace {

using testing::FixturePath;

// A missing or empty fixture fails the test but is still returned, so the calling test goes on
// with empty text instead of stopping.
std::string Fixture(const std::string& name) {
  std::string bytes = ReadWholeFile(FixturePath(name));
  EXPECT_FALSE(bytes.empty()) << "fixture " << name << " missing";
  return bytes;
}

std::vector<reference::BoxRecord> RecordsOf(std::string_view bytes) {
  std::vector<reference::BoxRecord> records;
  reference::LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) {
    if (std::optional<reference::BoxRecord> record = reference::ParseRecordLine(line)) records.push_back(*record);
  }
  return records;
}

// The four channel values are compared as a whole array, so any single mismatch fails the record.
void ExpectRecord(const reference::BoxRecord& record, float box, std::array<float, 4> values) {
  EXPECT_EQ(record.BoxNumber, box);
  EXPECT_EQ(record.ChannelValue, values) << "box " << box;
}

TEST(LineEndConversion, NeededOnlyWhenTheFirstLineIsTheWholeFile) {
  // Conversion is expected exactly when no carriage return comes before the end of text or a
  // Ctrl-Z. The empty text and text with lone line feeds qualify. Text cut short by Ctrl-Z, or
  // containing one CR, does not.
  EXPECT_TRUE(reference::NeedsLineEndConversion("a\nb\n"));
  EXPECT_TRUE(reference::NeedsLineEndConversion("one line, no end"));
  EXPECT_TRUE(reference::NeedsLineEndConversion(""));
  EXPECT_FALSE(reference::NeedsLineEndConversion("a\nb\rc\n"));
  EXPECT_FALSE(reference::NeedsLineEndConversion("a\nb\x1A" "c\n"));
  EXPECT_FALSE(reference::NeedsLineEndConversion(Fixture("lf_with_one_cr.txt")));
}

TEST(LineEndConversion, TurnsEachLineFeedIntoCrLfAndAddsOneCrLf) {
  using namespace std::string_literals;
  // Every LF becomes CRLF and one CRLF is always appended, even after a final LF: "a\nb\n" grows
  // to "a\r\nb\r\n\r\n", and empty text becomes "\r\n". NUL bytes are kept.
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb\n", "a\r\nb\r\n\r\n"},
      {"a\nb", "a\r\nb\r\n"},
      {"", "\r\n"},
      {"\n\n", "\r\n\r\n\r\n"},
      {"x\0\ny"s, "x\0\r\ny\r\n"s},
  };
  for (const auto& [bytes, converted] : cases) {
    std::string text = bytes;
    reference::ConvertLineEnds(text);
    EXPECT_EQ(text, converted) << ::testing::PrintToString(bytes);
  }
}

TEST(Identification, CountsOnlyTheFirstTenLines) {
  EXPECT_TRUE(reference::IsValidTestFile(Fixture("ident_line10.txt")));
  EXPECT_FALSE(reference::IsValidTestFile(Fixture("ident_line11.txt")));
  EXPECT_TRUE(reference::IsValidTestFile("header\r\n  V.ORNA-4 SYSTEM TEST  \r\nlast"));
  EXPECT_FALSE(reference::IsValidTestFile("V.ORNA-4 System Test\r\n"));
  EXPECT_FALSE(reference::IsValidTestFile("V.ORNA-4  SYSTEM TEST\r\n"));
  EXPECT_FALSE(reference::IsValidTestFile(""));
  EXPECT_FALSE(reference::IsValidTestFile("\x1AV.ORNA-4 SYSTEM TEST\r\n"));
}

TEST(TestDate, IsReadAtFixedPositionsAfterTheLabel) {
  // Day, month and year are cut from the text after "M/D/Y : " at set places and joined with
  // dashes. A one-digit month therefore shifts every piece: "5/12/2008" gives "2/-5/-2008". Only
  // the first label counts, and it needs a blank after its colon.
  const std::pair<std::string, std::string> cases[] = {
      {"M/D/Y : 12/25/2008", "25-12-2008"},
      {"Crew 12   M/D/Y :    12/25/2008   \r\n", "25-12-2008"},
      {"M/D/Y : 5/12/2008", "2/-5/-2008"},      // positions are fixed
      {"M/D/Y :12/25/2008", ""},                // no blank after the colon
      {"M/D/Y : 01/02/1999\r\nM/D/Y : 12/25/2008", "02-01-1999"},  // the first counts
      {"no date here\r\n", ""},
      {"M/D/Y : ", "--"},
      {"M/D/Y : 12/2", "2-12-12/2"},
  };
  for (const auto& [bytes, date] : cases) EXPECT_EQ(reference::ReadTestDate(bytes), date) << bytes;
}

TEST(TestName, IsCutBeforeTheFirstRunOfFiveBlanks) {
  // The name follows "TEST Name : " with outer blanks dropped. It ends before the first run of
  // five or more blanks, so three blanks stay inside it.
  const std::pair<std::string, std::string> cases[] = {
      {"TEST Name : DC offset", "DC offset"},
      {"  TEST Name :    DC offset   \r\n", "DC offset"},
      {"TEST Name : DC offset   Units uV", "DC offset   Units uV"},  // three blanks: kept
      {"TEST Name : DC offset     Units uV", "DC offset"},
      {"TEST Name : DC offset          Units uV", "DC offset"},
      {"TEST Name :DC offset", ""},                               // no blank after the colon
      {"TEST Name :DC offset\r\nTEST Name : Distortion", ""},     // the first mark counts
      {"TEST  Name : DC offset", ""},
      {"", ""},
  };
  for (const auto& [bytes, name] : cases) EXPECT_EQ(reference::ReadTestName(bytes), name) << bytes;
}

struct RecordCase {
  std::string line;
  bool record;
  float box;
  std::array<float, 4> values;
};

TEST(RecordLine, IsRecognisedByItsFirstFourCharactersAndCutAtBlanks) {
  // These cases show the rules the reader follows. A line with four leading blanks, or starting
  // with 0 or a minus sign, is refused, while "12ab" and a lone "7" are records. Fields are split
  // on spaces only, and a tab stays inside its field. Field 1 is the box and fields 2 to 5 are the
  // values, each read as a number from its start. Missing fields, and fields with no readable
  // number, give 0. "+4E1" reads as 40, "1D2" as 100 and "&H10" as 16.
  const RecordCase cases[] = {
      {"   1 501 905.2 911 899.7 979.4", true, 501, {905.2f, 911, 899.7f, 979.4f}},
      {"    1 501 905.2 911 899.7 979.4", false, 0, {}},  // four blanks before the number
      {"0 501 1 2 3 4", false, 0, {}},
      {"-3 501 1 2 3 4", false, 0, {}},
      {"Box  Unit  Ch 1", false, 0, {}},
      {"", false, 0, {}},
      {"12ab 501 1 2 3 4", true, 501, {1, 2, 3, 4}},     // two digits, then letters
      {"1 501 1.5", true, 501, {1.5f, 0, 0, 0}},         // short line
      {"7", true, 0, {0, 0, 0, 0}},
      {"  2    502     903.8     0.0   908.1      907.5   x", true, 502, {903.8f, 0, 908.1f, 907.5f}},
      {"1 501 1 2 3 4 5 6 7", true, 501, {1, 2, 3, 4}},  // later fields ignored
      {"1\t501\t1\t2\t3\t4", true, 0, {0, 0, 0, 0}},     // tabs do not separate
      {"1 501\t7 2 3 4 5", true, 501, {2, 3, 4, 5}},
      {"\t1 501 2", true, 501, {2, 0, 0, 0}},            // tab before field 0
      {"1 501 12.5uV 905,2 --- +4E1", true, 501, {12.5f, 905, 0, 40}},
      {"1 501 1D2 &H10 .5 -.25", true, 501, {100, 16, 0.5f, -0.25f}},
  };
  // The program's reading gives the literal reading's record, bit for bit.
  const fuzzing::FuzzTarget* const sameAsTheProgram = fuzzing::FindFuzzTarget("record_line");
  // The fuzz target must be registered under "record_line", or the bit-for-bit comparison below
  // would have nothing to run.
  ASSERT_NE(sameAsTheProgram, nullptr);
  for (const RecordCase& c : cases) {
    const std::optional<reference::BoxRecord> record = reference::ParseRecordLine(c.line);
    ASSERT_EQ(record.has_value(), c.record) << c.line;
    if (record) ExpectRecord(*record, c.box, c.values);
    // The target's check parses the same line the program's way; an empty string means both parses
    // agreed on every value.
    EXPECT_EQ(sameAsTheProgram->check(c.line), "") << c.line;
  }
}

// Box "1e39" and value "1e999" exceed the largest float, so both become infinity. "-1e-999"
// underflows to zero but keeps its sign. 5000 nines times 10^-4990 is about 10^10 and rounds to
// 1e10f. "0." followed by 4000 zeros and a 1 is 10^-4001, which becomes 0.
TEST(RecordLine, ExtremeNumbersFollowTheTextNumberRule) {
  const std::string thousandsOfNines(5000, '9');
  const std::string line = "1 1e39 1e999 -1e-999 " + thousandsOfNines + "e-4990 0." +
                           std::string(4000, '0') + "1";
  const std::optional<reference::BoxRecord> record = reference::ParseRecordLine(line);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->BoxNumber, std::numeric_limits<float>::infinity());  // beyond float
  EXPECT_EQ(record->ChannelValue[0], std::numeric_limits<float>::infinity());
  EXPECT_EQ(record->ChannelValue[1], 0.0f);
  EXPECT_TRUE(std::signbit(record->ChannelValue[1]));
  EXPECT_EQ(record->ChannelValue[2], 1e10f);
  EXPECT_EQ(record->ChannelValue[3], 0.0f);
}

// The fields are read in the walk that finds them, most by a quick way for
// sign, digits and a point: on random lines of such fields and of every
// other kind (long digit runs, exponents, radix literals, tabs, stray
// bytes), the values are those of each field split off and read by
// TextNumber, bit for bit.
TEST(RecordLine, FieldsReadInOneWalkEqualEachFieldReadOnItsOwn) {
  const fuzzing::FuzzTarget* const target = fuzzing::FindFuzzTarget("record_line");
  ASSERT_NE(target, nullptr);
  // The fixed seed makes the 200000 lines the same on every run, so a failure printed below can be
  // reproduced.
  std::mt19937_64 random(314);
  const auto below = [&random](std::uint64_t range) { return random() % range; };
  const std::string pieces[] = {"0", "1", "9", "5", "00", ".", "+", "-", "e", "E", "D", "d", "&H", "&", "\t",
                                "x", "12345678901234567890", "9007199254740993", "0.1", "1e-300", "\n"};
  // Each line has 0 to 3 leading blanks and 0 to 7 fields, each followed by 1 to 5 blanks. One
  // field in three is a plain decimal; the others are 1 to 5 random pieces.
  for (int round = 0; round < 200000; ++round) {
    std::string line(below(4), ' ');
    for (std::uint64_t field = 0, fields = below(8); field < fields; ++field) {
      if (below(3) == 0) {
        line += std::to_string(below(100000)) + "." + std::to_string(below(1000));  // the usual field
      } else {
        for (std::uint64_t piece = 0, count = 1 + below(5); piece < count; ++piece) line += pieces[below(std::size(pieces))];
      }
      line += std::string(1 + below(5), ' ');
    }
    ASSERT_EQ(target->check(line), "") << ::testing::PrintToString(line);
  }
}

TEST(ReportReading, WorkedExampleGivesItsHeaderAndRecords) {
  const std::string bytes = Fixture("geores_crlf.txt");
  EXPECT_FALSE(reference::NeedsLineEndConversion(bytes));
  EXPECT_TRUE(reference::IsValidTestFile(bytes));
  EXPECT_EQ(reference::ReadTestDate(bytes), "25-12-2008");
  EXPECT_EQ(reference::ReadTestName(bytes), "Geophone resistance");
  const std::vector<reference::BoxRecord> records = RecordsOf(bytes);
  ASSERT_EQ(records.size(), 2u);
  ExpectRecord(records[0], 501, {905.2f, 911.0f, 899.7f, 979.4f});
  ExpectRecord(records[1], 502, {903.8f, 0, 908.1f, 907.5f});
}

TEST(ReportReading, CtrlZHidesEverythingAfterItFromEveryReader) {
  // The expectations show this fixture's Ctrl-Z leaves the marker and box 501's record visible
  // while hiding both labels and any later record.
  const std::string bytes = Fixture("ctrlz_middle.txt");
  EXPECT_TRUE(reference::IsValidTestFile(bytes));
  EXPECT_EQ(reference::ReadTestDate(bytes), "");
  EXPECT_EQ(reference::ReadTestName(bytes), "");
  const std::vector<reference::BoxRecord> records = RecordsOf(bytes);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].BoxNumber, 501);
}

TEST(ReportReading, OneCarriageReturnMakesEverythingBeforeItOneLine) {
  // The fixture has a single CR, so everything before it forms one line that is read as one
  // record.
  const std::string bytes = Fixture("lf_with_one_cr.txt");
  EXPECT_TRUE(reference::IsValidTestFile(bytes));
  // The date label's text runs on through the line feeds of the first line.
  EXPECT_EQ(reference::ReadTestDate(bytes), "25-12-fset");
  EXPECT_EQ(reference::ReadTestName(bytes), "DC offset");
  // Both boxes stand in one line; only the first is read.
  const std::vector<reference::BoxRecord> records = RecordsOf(bytes);
  ASSERT_EQ(records.size(), 1u);
  ExpectRecord(records[0], 501, {1, 2, 3, 4});
}

TEST(ReportReading, BinaryGarbageIsReadWithoutFault) {
  // The fixed seed keeps the megabyte of bytes the same across runs; only the absence of crashes
  // is checked for the three header readers.
  std::mt19937 random(20081225);
  std::string bytes(1 << 20, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() % 256);
  bytes[0] = ' ';  // make sure there is at least one line start to look at
  (void)reference::IsValidTestFile(bytes);
  (void)reference::ReadTestDate(bytes);
  (void)reference::ReadTestName(bytes);
  // Random bytes hold a Ctrl-Z roughly every 256 bytes, which would hide almost all the text from
  // the line reader; replacing each with '1' lets every line be reached.
  std::string noEndOfText = bytes;
  for (char& byte : noEndOfText) {
    if (byte == '\x1A') byte = '1';
  }
  const std::vector<reference::BoxRecord> records = RecordsOf(noEndOfText);
  EXPECT_GT(records.size(), 0u);  // lines starting with a digit are records
}

TEST(ReportReading, ASingleHundredMegabyteLineIsReadInOnePiece) {
  std::string bytes = "1 501 ";
  bytes.append(100'000'000, '9');
  bytes += " 2 3 4 M/D/Y : 12/25/2008";
  // The text has no CR, so it counts as one unconverted line. It holds no marker, yet the date
  // label is still found in the middle of the line.
  EXPECT_TRUE(reference::NeedsLineEndConversion(bytes));
  EXPECT_FALSE(reference::IsValidTestFile(bytes));
  EXPECT_EQ(reference::ReadTestDate(bytes), "25-12-2008");
  EXPECT_EQ(reference::ReadTestName(bytes), "");
  const std::optional<reference::BoxRecord> record = reference::ParseRecordLine(bytes);
  ASSERT_TRUE(record);
  // The 100,000,000 nines overflow float and read as infinity, while the fields after them are
  // still read: the box is 501 and the later values are 2, 3 and 4.
  ExpectRecord(*record, 501, {std::numeric_limits<float>::infinity(), 2, 3, 4});
  reference::ConvertLineEnds(bytes);
  // The text has no LF to expand, so only the final CRLF is added. That gives 6 + 100,000,000 + 25
  // (" 2 3 4 M/D/Y : 12/25/2008") + 2 bytes.
  EXPECT_EQ(bytes.size(), 6u + 100'000'000u + 25u + 2u);
}

}  // namespace
}  // namespace vorna
