/*
 * Runs a whole report text through the reference analysis and checks the histogram bars it
 * returns: with display limits whose width does not split evenly into bars, each bar's half-open
 * range must hold exactly the values it counts, the bars must join edge to edge and the first must
 * start at the display low.
 */
#include "testfile/analysis.h"

#include <gtest/gtest.h>

#include <string>
#include "tests/reference/analysis.h"

namespace vorna {
namespace {

// A Geophone resistance report whose boxes hold `values`, four per line.
std::string ReportOf(const std::vector<float>& values) {
  std::string report = "V.ORNA-4 SYSTEM TEST\r\nM/D/Y : 03/14/2026\r\nTEST Name : Geophone resistance\r\n";
  for (std::size_t i = 0; i < values.size(); i += 4) {
    report += "  1  " + std::to_string(500 + i / 4);
    // Four values per line, so the caller pads the list to a multiple of four.
    for (std::size_t k = i; k < i + 4; ++k) report += "  " + std::to_string(values[k]);
    report += "\r\n";
  }
  return report;
}

TEST(HistogramBars, EachBarsRangeHoldsExactlyTheValuesItCounts) {
  Settings settings = DefaultSettings();
  settings.GeoResDisplayLow = 800.1f;  // a width that does not add up exactly
  settings.GeoResDisplayHigh = 1000.3f;
  settings.HistogramBars = 13;
  std::vector<float> values;
  // Steps of 0.25 from 795 to 1005.75 put values below, inside and above the displayed range.
  for (float v = 795.0f; v < 1006.0f; v += 0.25f) values.push_back(v);
  while (values.size() % 4 != 0) values.push_back(900.0f);
  const AnalysisResult result = reference::AnalyseReport(ReportOf(values), settings);
  ASSERT_EQ(result.Outcome, AnalysisOutcome::Analysed);

  const std::vector<HistogramBar>& ranges = result.Statistics.Bars;
  ASSERT_EQ(ranges.size(), 13u);
  EXPECT_EQ(ranges.front().Low, 800.1f);
  for (std::size_t bar = 0; bar < ranges.size(); ++bar) {
    if (bar > 0) {
      EXPECT_EQ(ranges[bar].Low, ranges[bar - 1].High);
    }
    std::int64_t inside = 0;
    for (const float v : values) inside += ranges[bar].Low <= v && v < ranges[bar].High;
    EXPECT_EQ(inside, ranges[bar].Count) << "bar " << bar + 1;
  }
}

TEST(HistogramBars, AReportNotAnalysedHasNoBars) {
  EXPECT_TRUE(reference::AnalyseReport("Shopping list\r\n", DefaultSettings()).Statistics.Bars.empty());
}

}  // namespace
}  // namespace vorna
