/*
 * Checks the report analysis against the reference implementation from tests/reference, using
 * sample reports and randomly built ones. The reference side gets bytes that were already read and
 * line-end converted by SampleBytes. The file side, AnalyseReportFile, reads and streams the file
 * itself, so its results must equal the two-step reference results (collect all values, then
 * count). Random reports come from a seeded RandomBelow, so a failing round can be reproduced by
 * its round number. The tests also check the outcomes other than Analysed (refused type, unknown
 * type, not a report, unreadable), and that the Settings passed in are left unchanged.
 */
#include "testfile/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>

#include "io/file_access.h"
#include "numbers/number_text.h"
#include "testfile/record_pass.h"
#include "testfile/report_format.h"
#include "tests/reference/analysis.h"
#include "tests/reference/record_pass.h"
#include "tests/reference/report_reading.h"
#include "tests/unit/test_files.h"

namespace vorna {
namespace {

using testing::SamplePath;

// A fixed sequence of numbers below the bound asked for, the same in every
// build, so that a failing round can be found again.
class RandomBelow {
 public:
  // The seed is the whole starting state, so two generators built with the same seed yield the
  // same numbers in the same order.
  explicit RandomBelow(std::uint64_t seed) : state_(seed) {}
  std::uint64_t operator()(std::uint64_t range) {
    // Unsigned arithmetic wraps modulo 2^64, so this multiply-and-add never overflows into
    // undefined behaviour.
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    // Only the bits from 33 upwards are used, reduced modulo range, so the result lies in [0,
    // range); range must be at least 1, and next(2) gives 0 or 1.
    return (state_ >> 33) % range;
  }

 private:
  // Each call changes this state, so the order of the calls in a test fixes every value drawn
  // after them.
  std::uint64_t state_;
};

// The bytes as an Open reads them: line ends converted in memory when the
// report's lines end in line feeds alone.
std::string SampleBytes(const std::string& name) {
  // Only reports that NeedsLineEndConversion flags are converted; other bytes are passed on
  // exactly as read.
  std::string bytes = ReadWholeFile(SamplePath(name));
  if (reference::NeedsLineEndConversion(bytes)) reference::ConvertLineEnds(bytes);
  return bytes;
}

// The window's list text of `result`.
std::string ListOf(const AnalysisResult& result) {
  // A fixed file name lets lists from different paths compare equal; the streaming test writes
  // r.dat and gives the reference pass that same name.
  return OutOfSpecListText(result.TestName, "r.dat", result.OutOfSpecBoxes);
}

// One expected ending per sample; outOfSpec is only true for analysed reports, and message is
// empty for them.
struct SampleCase {
  const char* file;
  AnalysisOutcome outcome;
  bool outOfSpec;        // analysed reports: some box out of specification
  const char* message;   // reports not analysed
};

TEST(AnalyseReport, EverySampleEndsTheWayItIsMeantTo) {
  using O = AnalysisOutcome;
  // Every analysed sample is expected to have at least one box out of specification; the refused,
  // unknown and non-report samples expect none and a specific message.
  const SampleCase cases[] = {
      {"channel_gain_matching.txt", O::Analysed, true, ""},
      {"common_mode_rejection.txt", O::Analysed, true, ""},
      {"crossfeed_isolation.txt", O::Analysed, true, ""},
      {"dc_offset.txt", O::Analysed, true, ""},
      {"distortion.txt", O::Analysed, true, ""},
      {"dynamic_range.txt", O::Analysed, true, ""},
      {"geophone_leakage.txt", O::Analysed, true, ""},
      {"geophone_pulse.txt", O::Analysed, true, ""},
      {"geophone_resistance.txt", O::Analysed, true, ""},
      {"geophone_resistance_lf.txt", O::Analysed, true, ""},
      {"ground_noise.txt", O::Analysed, true, ""},
      {"pulse_response.txt", O::Analysed, true, ""},
      {"system_noise.txt", O::Analysed, true, ""},
      {"correlator_test.txt", O::RefusedType, false, "Cannot analyse the Correlator Test"},
      {"stacker_test.txt", O::RefusedType, false, "Cannot analyse the Stacker Test"},
      {"self_diagnosis.txt", O::RefusedType, false, "Cannot analyse the Self Diagnosis Test"},
      {"preamp_gain_step_accuracy.txt", O::RefusedType, false,
       "Cannot analyse the Preamp Gain Step Accuracy Test"},
      {"unknown_test_type.txt", O::UnknownType, false, "Unknown Test type System Noise"},
      {"not_a_report.txt", O::NotAReport, false, "Not a valid VORNA Test File"},
  };
  for (const SampleCase& c : cases) {
    // Fresh default settings for each sample, so no case can see another's changes.
    Settings settings = DefaultSettings();
    const AnalysisResult result = reference::AnalyseReport(SampleBytes(c.file), settings);
    EXPECT_EQ(result.Outcome, c.outcome) << c.file;
    EXPECT_EQ(result.OutOfSpecFound(), c.outOfSpec) << c.file;
    EXPECT_EQ(result.Message, c.message) << c.file;
    if (c.outcome == O::Analysed) {
      EXPECT_GT(result.RecordLines, 0) << c.file;
      // Each record line carries four channel values, so ten record lines must give forty traces.
      EXPECT_EQ(result.TotalTraces, 4 * result.RecordLines) << c.file;
      EXPECT_FALSE(result.TestDate.empty()) << c.file;
    }
  }
}

TEST(AnalyseReport, TheListTextIsMadeFromTheOutOfSpecBoxes) {
  Settings settings = DefaultSettings();
  const AnalysisResult result =
      reference::AnalyseReport(SampleBytes("geophone_resistance.txt"), settings);
  ASSERT_FALSE(result.OutOfSpecBoxes.empty());
  EXPECT_EQ(result.OutOfSpecBoxCount, static_cast<std::int64_t>(result.OutOfSpecBoxes.size()));
  // The expected list starts with the test name and the file name, each line ending in CR LF; the
  // name is passed below with spaces around it, so the list text must drop them.
  std::string expected = "Geophone resistance\r\nFile C:\\day\\geores.txt\r\n";
  for (const OutOfSpecBox& box : result.OutOfSpecBoxes) {
    ASSERT_FALSE(box.Channels.empty());
    for (const OutOfSpecChannel& channel : box.Channels) {
      // Each channel kept in a box must lie outside the type's limits; the box number names the
      // box when this fails.
      EXPECT_FALSE(IsInSpecification(channel.Value, result.Type.Limits)) << NumberText(box.BoxNumber);
    }
    AppendOutOfSpecLine(box, expected);
  }
  // Boxes are appended in the order OutOfSpecBoxes holds them, so the list must keep that order.
  EXPECT_EQ(OutOfSpecListText(result.TestName, " C:\\day\\geores.txt ", result.OutOfSpecBoxes), expected);
}

TEST(AnalyseReport, CountsTwentyBarsForAnOutOfRangeBarCountAndLeavesTheSettingsAlone) {
  Settings settings = DefaultSettings();
  // 31 is beyond the accepted bar counts, so the analysis must fall back to 20 bars without
  // writing that back into settings.
  settings.HistogramBars = 31;
  const AnalysisResult result = reference::AnalyseReport(SampleBytes("dc_offset.txt"), settings);
  EXPECT_EQ(settings.HistogramBars, 31);
  EXPECT_EQ(result.Statistics.BarCount, 20);
  EXPECT_EQ(result.Statistics.Bars.size(), 20u);
}

TEST(AnalyseRecords, LooksTheTypeUpInTheSettingsAsTheyAreAtThatMoment) {
  const std::string bytes = SampleBytes("geophone_resistance.txt");
  const ReportHeader header = reference::ReadReportHeader(bytes);
  ASSERT_TRUE(header.IsReport);
  EXPECT_EQ(header.TestName, "Geophone resistance");
  Settings settings = DefaultSettings();
  // Widening the limits to 0 through 1e9 puts every trace in specification, although the same
  // sample has boxes out of specification under the defaults (see the first test).
  settings.GeoResLimitLow = 0;
  settings.GeoResLimitHigh = 1e9f;
  // The header is read separately and handed in, and the type's limits are taken from settings as
  // they are at this call.
  const AnalysisResult result = reference::AnalyseRecords(bytes, header, settings);
  EXPECT_EQ(result.Outcome, AnalysisOutcome::Analysed);
  EXPECT_FALSE(result.OutOfSpecFound());
  EXPECT_EQ(result.Statistics.InSpecCount, result.TotalTraces);
}

TEST(AnalyseReportFile, ReadsAndConvertsWithoutWritingAnything) {
  testing::TemporaryFolder folder;
  const std::string path = folder.File("lf.dat");
  // The line-feed sample is copied into an empty folder, so anything the analysis wrote beside it
  // would show in the count below.
  testing::WriteBytes(path, ReadWholeFile(SamplePath("geophone_resistance_lf.txt")));
  Settings settings = DefaultSettings();
  const AnalysisResult fromFile = AnalyseReportFile(path, settings);
  // The line-feed sample read from its file must give the same bars and list as the CR LF sample
  // after conversion in memory.
  const AnalysisResult fromBytes = reference::AnalyseReport(SampleBytes("geophone_resistance.txt"), settings);
  EXPECT_EQ(fromFile.Outcome, AnalysisOutcome::Analysed);
  EXPECT_EQ(fromFile.Statistics.BarCounts(), fromBytes.Statistics.BarCounts());
  EXPECT_EQ(ListOf(fromFile), ListOf(fromBytes));
  // Only lf.dat may be in the folder afterwards: the conversion stays in memory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AnalyseReportFile, AMissingFileOrAFolderIsUnreadableWithTheSystemsReason) {
  testing::TemporaryFolder folder;
  Settings settings = DefaultSettings();
  // A path that does not exist and a folder path must both come back Unreadable, with a nonempty
  // message from the system.
  for (const std::string& path : {folder.File("absent.dat"), folder.path().string()}) {
    const AnalysisResult result = AnalyseReportFile(path, settings);
    EXPECT_EQ(result.Outcome, AnalysisOutcome::Unreadable) << path;
    EXPECT_FALSE(result.Message.empty()) << path;
  }
}

// Random Geophone resistance reports whose values sit on and beside the bar
// edges of a random display range (ordinary, inverted, zero-width, huge),
// with infinite and huge values among them, some large enough to span
// several chunks: the streaming analysis of the file gives what the
// two-step computation over the whole buffer gives (all values collected,
// then counted).
TEST(AnalyseReportFile, StreamingCountsEqualTheTwoStepComputation) {
  testing::TemporaryFolder folder;
  // A fixed seed, so every round is the same on each run and a failing round number identifies its
  // input.
  RandomBelow next(99);
  // Ordinary, inverted (1000 to 800), zero-width (5 to 5), huge, and a narrow range at large
  // magnitude.
  const struct { float low, high; } ranges[] = {
      {800, 1000}, {0, 10}, {0.1f, 0.7f}, {1000, 800}, {5, 5}, {-3e38f, 3e38f}, {16777216.0f, 16777300.0f},
  };
  for (int round = 0; round < 120; ++round) {
    const auto& range = ranges[next(std::size(ranges))];
    Settings settings = DefaultSettings();
    settings.GeoResDisplayLow = range.low;
    settings.GeoResDisplayHigh = range.high;
    // 5 to 34 bars, which includes counts out of range such as 31; CorrectedBarCount gives the
    // count actually used.
    settings.HistogramBars = static_cast<std::int32_t>(5 + next(30));
    const std::int32_t bars = CorrectedBarCount(settings.HistogramBars);
    // Reference statistics over no values give only the bar width, which is used to step along the
    // bar edges.
    const float width = reference::ComputeStatistics({}, range.low, range.high, SpecLimits{}, bars).BarWidth;

    // Values that overflow a float, the largest float, negative zero, a number followed by
    // letters, and empty text.
    std::vector<std::string> pool = {"1e39", "-1e39", "3.4e38", "-0", "12abc", ""};
    float edge = range.low;
    // k runs to bars + 1, so edges beyond the last bar are included too; with 20 bars that is 22
    // edges, three values each, plus the six above.
    for (int k = 0; k <= bars + 1; ++k) {
      for (const float v : {edge, std::nextafter(edge, -INFINITY), std::nextafter(edge, INFINITY)}) {
        char text[32];
        // Nine significant digits are enough to write any float so that it reads back as exactly
        // the same float.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
        pool.push_back(text);
      }
      // Each step is added in double and rounded back to float, which fixes the next edge.
      edge = static_cast<float>(static_cast<double>(edge) + width);
    }
    // Half of the rounds use line feeds alone, which makes the file reader convert them.
    const bool lineFeedsAlone = next(2) == 0;
    const std::string end = lineFeedsAlone ? "\n" : "\r\n";
    std::string report = "V.ORNA-4 SYSTEM TEST" + end + "M/D/Y : 03/14/2026" + end +
                         "TEST Name : Geophone resistance" + end;
    // Rounds 0, 40 and 80 get 60000 lines, enough to span several chunks; the others get 0 to 299
    // lines, so empty reports are included.
    const std::uint64_t lines = round % 40 == 0 ? 60000 : next(300);
    for (std::uint64_t line = 0; line < lines; ++line) {
      // Box numbers from 500 to 599 are drawn at random, so one box can appear on several lines.
      report += "  " + std::to_string(1 + line) + "  " + std::to_string(500 + next(100));
      for (int channel = 0; channel < 4; ++channel) report += "   " + pool[next(pool.size())];
      report += end;
      // About one line in fifty is followed by a line that is not a record, which must be skipped
      // by both sides.
      if (next(50) == 0) report += "not a record" + end;
    }
    // Each round overwrites the same file.
    const std::string path = folder.File("r.dat");
    testing::WriteBytes(path, report);

    const AnalysisResult streamed = AnalyseReportFile(path, settings);

    std::string bytes = report;
    if (reference::NeedsLineEndConversion(bytes)) reference::ConvertLineEnds(bytes);
    // The reference pass gets the limits directly, and its out-of-spec list is built with the name
    // r.dat, as ListOf's is.
    const reference::RecordPassResult pass = reference::RunRecordPass(bytes, "Geophone resistance", "r.dat", SpecLimits{820, 980, 1});
    // The uncorrected bar count is passed in, so the reference's own correction is compared as
    // well (BarCount below).
    const ChannelStatistics twoStep = reference::ComputeStatistics(pass.ChannelValues, range.low, range.high,
                                                        SpecLimits{820, 980, 1}, settings.HistogramBars);

    const std::string what = "round " + std::to_string(round);
    // A result that is not analysed makes the comparisons below meaningless, so the round stops
    // here.
    ASSERT_EQ(streamed.Outcome, AnalysisOutcome::Analysed) << what;
    EXPECT_EQ(streamed.RecordLines, pass.RecordLines) << what;
    EXPECT_EQ(streamed.TotalTraces, static_cast<std::int64_t>(pass.ChannelValues.size())) << what;
    EXPECT_EQ(streamed.Statistics.BarCounts(), twoStep.BarCounts()) << what;
    EXPECT_EQ(streamed.Statistics.BarWidth, twoStep.BarWidth) << what;
    EXPECT_EQ(streamed.Statistics.DisplayedCount, twoStep.DisplayedCount) << what;
    EXPECT_EQ(streamed.Statistics.InSpecCount, twoStep.InSpecCount) << what;
    EXPECT_EQ(ListOf(streamed), pass.OutOfSpecReport) << what;
    EXPECT_EQ(streamed.OutOfSpecBoxes.size(), pass.OutOfSpecBoxes.size()) << what;
    EXPECT_EQ(streamed.Statistics.BarCount, twoStep.BarCount) << what;
  }
}

// The boxes are kept only when asked for; the count and the bars never
// change.
TEST(AnalyseReportFile, KeepsTheBoxesOnlyWhenAsked) {
  Settings settings = DefaultSettings();
  // The overload without options is expected to keep the boxes, since its box list serves as the
  // full set here.
  const AnalysisResult whole = AnalyseReportFile(SamplePath("geophone_resistance.txt"), settings);
  ASSERT_TRUE(whole.OutOfSpecFound());
  for (const bool keepBoxes : {false, true}) {
    AnalysisOptions options;
    options.KeepOutOfSpecBoxes = keepBoxes;
    const AnalysisResult result = AnalyseReportFile(SamplePath("geophone_resistance.txt"), settings, options);
    const std::string what = keepBoxes ? "boxes" : "no boxes";
    EXPECT_TRUE(result.OutOfSpecFound()) << what;
    // The count of boxes out of specification is kept even when the boxes themselves are dropped.
    EXPECT_EQ(result.OutOfSpecBoxCount, static_cast<std::int64_t>(whole.OutOfSpecBoxes.size())) << what;
    // With KeepOutOfSpecBoxes false the list must be empty, while the bars stay the same.
    EXPECT_EQ(result.OutOfSpecBoxes.size(), keepBoxes ? whole.OutOfSpecBoxes.size() : 0) << what;
    EXPECT_EQ(result.Statistics.BarCounts(), whole.Statistics.BarCounts()) << what;
  }
}

// Reports whose lines end in CR LF, a lone CR, CR CR LF or (all of them)
// a lone LF, with lines that are no records, very long lines and now and
// then a 0x1A, analysed by one thread and split into parts of a few bytes
// read by several: the results are the same, whatever the split.
TEST(AnalyseReportFile, TheResultsDoNotDependOnTheThreadsOrTheParts) {
  testing::TemporaryFolder folder;
  // A different fixed seed from the streaming test, so these rounds draw their own sequence.
  RandomBelow next(2026);
  // In-spec and out-of-spec numbers, one that overflows a float, text, empty text and values just
  // beside the limits.
  const std::string values[] = {"812.5", "990", "1e39", "-3", "850.25", "x", "", "819.99", "905.0"};
  for (int round = 0; round < 60; ++round) {
    // Every third round uses line feeds alone, for both the header and the records.
    const bool lineFeedsAlone = round % 3 == 0;
    const auto lineEnd = [&]() -> std::string {
      if (lineFeedsAlone) return "\n";
      // CR LF is listed twice, so it is drawn twice as often as each other ending.
      const char* const ends[] = {"\r\n", "\r\n", "\r", "\r\r\n", "\n\r\n"};
      return ends[next(std::size(ends))];
    };
    const std::string headerEnd = lineFeedsAlone ? "\n" : "\r\n";
    std::string report = "V.ORNA-4 SYSTEM TEST" + headerEnd + "TEST Name : Geophone resistance" + headerEnd;
    // One round in four gets 30000 lines; the rest get up to 399.
    const std::uint64_t lines = next(4) == 0 ? 30000 : next(400);
    for (std::uint64_t line = 0; line < lines; ++line) {
      report += "  " + std::to_string(1 + line) + "  " + std::to_string(500 + next(100));
      for (int channel = 0; channel < 4; ++channel) report += "   " + values[next(std::size(values))];
      // About one line in 200 is lengthened by up to 2999 spaces and a trailing word.
      if (next(200) == 0) report += std::string(next(3000), ' ') + "tail";
      // 0x1A is added only to rounds that do not use line feeds alone, and then in about one line
      // in 5000.
      if (!lineFeedsAlone && next(5000) == 0) report += '\x1A';
      report += lineEnd();
    }
    const std::string path = folder.File("r.dat");
    testing::WriteBytes(path, report);

    Settings oneSettings = DefaultSettings();
    AnalysisOptions one;
    // One thread is the baseline against which each split is compared.
    one.Threads = 1;
    const AnalysisResult whole = AnalyseReportFile(path, oneSettings, one);
    ASSERT_EQ(whole.Outcome, AnalysisOutcome::Analysed) << round;
    for (const unsigned threads : {2u, 3u, 8u}) {
      Settings settings = DefaultSettings();
      AnalysisOptions split;
      split.Threads = threads;
      // Parts of 1 up to half the report plus one byte; for a 1000-byte report that is 1 to 501
      // bytes, so part boundaries fall inside lines and line ends.
      split.MinimumPartBytes = 1 + next(report.size() / 2 + 1);
      const AnalysisResult parts = AnalyseReportFile(path, settings, split);
      const std::string what = "round " + std::to_string(round) + ", " + std::to_string(threads) +
                               " threads, parts of " + std::to_string(split.MinimumPartBytes) + " bytes";
      ASSERT_EQ(parts.Outcome, AnalysisOutcome::Analysed) << what;
      EXPECT_EQ(parts.RecordLines, whole.RecordLines) << what;
      EXPECT_EQ(parts.TotalTraces, whole.TotalTraces) << what;
      EXPECT_EQ(parts.Statistics.BarCounts(), whole.Statistics.BarCounts()) << what;
      EXPECT_EQ(parts.Statistics.DisplayedCount, whole.Statistics.DisplayedCount) << what;
      EXPECT_EQ(parts.Statistics.InSpecCount, whole.Statistics.InSpecCount) << what;
      EXPECT_EQ(parts.OutOfSpecBoxCount, whole.OutOfSpecBoxCount) << what;
      EXPECT_EQ(parts.OutOfSpecBoxes.size(), whole.OutOfSpecBoxes.size()) << what;
      EXPECT_EQ(ListOf(parts), ListOf(whole)) << what;
    }
    // The one-thread reading is the whole-buffer rule's.
    std::string bytes = report;
    // The reference conversion is applied first, as the file reader does with line-feed reports.
    if (reference::NeedsLineEndConversion(bytes)) reference::ConvertLineEnds(bytes);
    Settings memorySettings = DefaultSettings();
    // The in-memory reference over the whole converted buffer must agree with the one-thread file
    // reading.
    const AnalysisResult inMemory = reference::AnalyseReport(bytes, memorySettings);
    EXPECT_EQ(whole.RecordLines, inMemory.RecordLines) << round;
    EXPECT_EQ(ListOf(whole), ListOf(inMemory)) << round;
  }
}

}  // namespace
}  // namespace vorna
