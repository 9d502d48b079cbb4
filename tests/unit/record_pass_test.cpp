/*
 * Checks the reference record pass. The pass takes report bytes, a test name, a file name and spec
 * limits. It returns the four channel values of every record line in file order. It also returns
 * an out-of-spec report: the test name and "File" header lines joined by CRLF, followed by one
 * line per box that has channels outside the limits. A flag tells whether any such box was found.
 */
#include "testfile/record_pass.h"

#include <gtest/gtest.h>

#include "io/file_access.h"
#include "test_files.h"
#include "testfile/test_types.h"
#include "tests/reference/record_pass.h"

namespace vorna {
namespace {

SpecLimits GeophoneResistanceLimits() {
  // The limits come from the "Geophone resistance" entry in the default settings, so these tests
  // follow whatever those defaults hold.
  return LookUpTestType("Geophone resistance", DefaultSettings()).Values.Limits;  // 820 .. 980
}

TEST(RecordPass, WorkedExampleListsTheBoxOutOfSpecificationUnderItsHeader) {
  const std::string bytes = ReadWholeFile(testing::FixturePath("geores_crlf.txt"));
  // The file name has blanks on both sides; the expected "File" line shows that it is trimmed
  // before it is written.
  const reference::RecordPassResult result =
      reference::RunRecordPass(bytes, "Geophone resistance", "  C:\\tests\\T0413.dat ", GeophoneResistanceLimits());
  EXPECT_EQ(result.OutOfSpecReport,
            "Geophone resistance\r\n"
            "File C:\\tests\\T0413.dat\r\n"
            "\r\n"
            "Box 502                 Channel(s) \t\t 2");
  EXPECT_TRUE(result.OutOfSpecFound);
  // Box 502's channel 2 holds 0, below the lower limit of 820, so it is the only box listed; box
  // 501's 979.4 lies just inside 980.
  EXPECT_EQ(result.ChannelValues,
            (std::vector<float>{905.2f, 911.0f, 899.7f, 979.4f, 903.8f, 0, 908.1f, 907.5f}));
}

TEST(RecordPass, CollectsFourValuesPerRecordLineWhateverStandsBetween) {
  std::string bytes = "V.ORNA-4 SYSTEM TEST\r\nTEST Name : DC offset\r\n";
  for (int box = 1; box <= 12; ++box) {
    bytes += "  " + std::to_string(box) + "  " + std::to_string(500 + box) + "  1 2 3 " +
             std::to_string(box) + "\r\n";
    if (box % 4 == 0) bytes += "Box  Ch1  Ch2  Ch3  Ch4\r\n----------\r\n\r\n";
  }
  // Channel 4 of each record holds the box's own number from 1 to 12, so only boxes 11 and 12 (511
  // and 512) exceed the upper limit of 10.
  const reference::RecordPassResult result = reference::RunRecordPass(bytes, "DC offset", "r.dat", SpecLimits{0, 10, 1});
  ASSERT_EQ(result.ChannelValues.size(), 48u);
  // Index 44 is the first value of the twelfth record (11 records × 4 values), which is the "1" of
  // "1 2 3 12".
  EXPECT_EQ(result.ChannelValues[44], 1.0f);
  EXPECT_EQ(result.ChannelValues[47], 12.0f);
  // Boxes 511 and 512 have channel 4 above 10; the lines follow file order.
  EXPECT_EQ(result.OutOfSpecReport,
            "DC offset\r\nFile r.dat\r\n"
            "\r\nBox 511                 Channel(s) \t\t 4"
            "\r\nBox 512                 Channel(s) \t\t 4");
}

TEST(RecordPass, AReportWithoutRecordsKeepsOnlyTheHeader) {
  const reference::RecordPassResult result =
      reference::RunRecordPass("V.ORNA-4 SYSTEM TEST\r\nTEST Name : Distortion\r\n", "Distortion", "d.dat", SpecLimits{});
  EXPECT_TRUE(result.ChannelValues.empty());
  EXPECT_EQ(result.OutOfSpecReport, "Distortion\r\nFile d.dat\r\n");
  EXPECT_FALSE(result.OutOfSpecFound);
}

TEST(RecordPass, ManyShortRecordLinesAreAllRead) {
  // Shorter lines than four floats take: the values outgrow the room
  // reserved from the text's size.
  std::string bytes;
  // Each "1\r" is a record line holding only a box field, so every line yields four zero values:
  // 100000 × 4 = 400000 values, all within -1 to 1.
  for (int line = 0; line < 100000; ++line) bytes += "1\r";
  const reference::RecordPassResult result = reference::RunRecordPass(bytes, "x", "y", SpecLimits{-1, 1, 1});
  EXPECT_EQ(result.ChannelValues.size(), 400000u);
  EXPECT_FALSE(result.OutOfSpecFound);
}

}  // namespace
}  // namespace vorna
