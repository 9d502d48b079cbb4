/*
 * Checks box evaluation and histogram statistics for a channel, against fixed cases and against a
 * reference. EvaluateBox appends one list line for each box that has channels outside its limits.
 * ComputeStatistics sorts values into bars between a low and a high display end, and counts the
 * values displayed and those within the limits. Its counter form joins part counts in 64 bits.
 * BarsCountedOneByOne recounts the bars in one pass per bar, so that rounded float edges in
 * ComputeStatistics can be checked.
 */
#include "testfile/channel_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>
#include "tests/reference/record_pass.h"
#include "tests/reference/report_reading.h"

namespace vorna {
namespace {

reference::BoxRecord Box(float number, std::array<float, 4> values) {
  reference::BoxRecord box;
  box.BoxNumber = number;
  box.ChannelValue = values;
  return box;
}

// The list line EvaluateBox adds for `box`, or "" when it adds none.
std::string ListLine(const reference::BoxRecord& box, const SpecLimits& limits) {
  std::string report;
  bool found = false;
  reference::EvaluateBox(box, limits, report, found);
  EXPECT_EQ(found, !report.empty());
  return report;
}

// The third field is the factor a value is multiplied by before it meets the limits: 1 here and
// 1000 for ground noise, so 0.02 becomes 20 against the limit 25.
const SpecLimits kGeoRes{820, 980, 1};
const SpecLimits kSysNoise{-1, 4.5f, 1};
const SpecLimits kGndNoise{-1, 25, 1000};

TEST(EvaluateBox, WritesOneLineNamingTheChannelsOutOfSpecification) {
  EXPECT_EQ(ListLine(Box(502, {900, 0, 900, 2000}), kGeoRes),
            "\r\nBox 502                 Channel(s) \t\t 2\t 4");
  EXPECT_EQ(ListLine(Box(7, {0, 0, 0, 0}), kGeoRes),  // a short record line's zeros
            "\r\nBox 7                   Channel(s) \t\t 1\t 2\t 3\t 4");
  // With limits -1 and 4.5 the ends count as inside: 4.5 and 0 pass, while 4.6 and -2 are listed
  // as channels 2 and 4.
  EXPECT_EQ(ListLine(Box(501, {4.5f, 4.6f, 0, -2}), kSysNoise),
            "\r\nBox 501                 Channel(s) \t\t 2\t 4");
  // The box number is left-justified in a fixed-width field before the word Channel, with large
  // numbers in exponent form and fractions written as they are.
  EXPECT_EQ(ListLine(Box(150000000, {9, 0, 0, 0}), kSysNoise),
            "\r\nBox 1.5E+8              Channel(s) \t\t 1");
  EXPECT_EQ(ListLine(Box(-2.5f, {9, 0, 0, 0}), kSysNoise),
            "\r\nBox -2.5                Channel(s) \t\t 1");
}

TEST(EvaluateBox, ABoxInSpecificationAddsNothingAndKeepsTheFlag) {
  std::string report = "header\r\n";
  bool found = true;
  // A box in specification neither clears the flag nor adds text, so a true flag gathered from
  // earlier boxes survives it.
  reference::EvaluateBox(Box(501, {820, 980, 900, 950}), kGeoRes, report, found);
  EXPECT_EQ(report, "header\r\n");
  EXPECT_TRUE(found);
}

TEST(EvaluateBox, LimitsIncludeTheirEndsAfterScaling) {
  EXPECT_EQ(ListLine(Box(1, {980, 820, 900, 900}), kGeoRes), "");
  EXPECT_NE(ListLine(Box(1, {std::nextafter(980.0f, 2000.0f), 900, 900, 900}), kGeoRes), "");
  EXPECT_NE(ListLine(Box(1, {std::nextafter(820.0f, 0.0f), 900, 900, 900}), kGeoRes), "");
  // Ground noise compares value x 1000 with its limits, in double: the float
  // nearest 0.025 lies a little above it, so 0.025 is listed as well.
  EXPECT_EQ(ListLine(Box(1, {0.02f, 0, 0, 0}), kGndNoise), "");
  EXPECT_EQ(ListLine(Box(1, {0.026f, 0.025f, 0, 0}), kGndNoise),
            "\r\nBox 1                   Channel(s) \t\t 1\t 2");
  EXPECT_TRUE(IsInSpecification(0.02f, kGndNoise));
  EXPECT_FALSE(IsInSpecification(0.025f, kGndNoise));
}

TEST(BarCount, IsCorrectedTo20OutsideTenToThirty) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {9, 20}, {10, 10}, {30, 30}, {31, 20}, {0, 20}, {-5, 20}, {25, 25}};
  for (const auto& [configured, used] : cases) {
    // Even with no values, the statistics carry one bar per corrected count, so a configured 9
    // gives 20 bars while 10 and 30 stay as given.
    const ChannelStatistics statistics = reference::ComputeStatistics({}, 0, 10, kGeoRes, configured);
    EXPECT_EQ(CorrectedBarCount(configured), used) << configured;
    EXPECT_EQ(statistics.BarCount, used) << configured;
    EXPECT_EQ(statistics.Bars.size(), static_cast<std::size_t>(used)) << configured;
  }
}

ChannelStatistics Statistics(const std::vector<float>& values, float low, float high,
                             const SpecLimits& limits = kSysNoise, std::int32_t bars = 20) {
  return reference::ComputeStatistics(values, low, high, limits, bars);
}

// Twenty bars of 0.5 over 0 .. 10: 0 and 0.49 fall in the first bar, and 9.5 and 9.99 in the last.
// 10 is displayed because the high end is inclusive, yet it lies past the last bar's half-open
// edge; -0.1 is below the range. That gives 20 + 3 = 23 displayed.
TEST(ComputeStatistics, BarsOfZeroToTenInTwentyBarsAreHalfOpen) {
  std::vector<float> values;
  for (int edge = 0; edge < 20; ++edge) values.push_back(edge * 0.5f);  // one value on each lower edge
  values.push_back(0.49f);
  values.push_back(9.99f);
  values.push_back(10);    // displayed, in no bar
  values.push_back(-0.1f); // neither
  const ChannelStatistics statistics = Statistics(values, 0, 10);
  EXPECT_EQ(statistics.BarWidth, 0.5f);
  // BarCounts() puts bar k at index k + 1, and index 0 stays zero, which is the layout
  // BarsCountedOneByOne builds.
  std::vector<std::int64_t> expected(21, 1);
  expected[0] = 0;
  expected[1] = 2;
  expected[20] = 2;
  EXPECT_EQ(statistics.BarCounts(), expected);
  EXPECT_EQ(statistics.DisplayedCount, 23);
  // Limits -1 and 4.5: 0 .. 4.5, 0.49 and -0.1.
  EXPECT_EQ(statistics.InSpecCount, 10 + 1 + 1);
}

TEST(ComputeStatistics, InvertedRangeCountsNoBarAndDisplaysNothing) {
  // The width comes from the absolute span, 10 / 20 = 0.5, but with low above high no value is
  // displayed or barred. The in-specification count does not depend on the range, so 0 and 3 still
  // count.
  const ChannelStatistics statistics = Statistics({0, 5, 10, 3}, 10, 0);
  EXPECT_EQ(statistics.BarWidth, 0.5f);
  EXPECT_EQ(statistics.BarCounts(), std::vector<std::int64_t>(21, 0));
  EXPECT_EQ(statistics.DisplayedCount, 0);
  EXPECT_EQ(statistics.InSpecCount, 2);
}

TEST(ComputeStatistics, ZeroWidthRangeCountsNoBarButDisplaysItsEnd) {
  // With low equal to high the width is zero and no bar holds a value, yet the two values exactly
  // at 5 count as displayed.
  const ChannelStatistics statistics = Statistics({5, 5, 4.9f, 5.1f}, 5, 5);
  EXPECT_EQ(statistics.BarWidth, 0.0f);
  EXPECT_EQ(statistics.BarCounts(), std::vector<std::int64_t>(21, 0));
  EXPECT_EQ(statistics.DisplayedCount, 2);
}

TEST(ComputeStatistics, GroundNoiseComparesUnscaledValuesWithTheDividedRange) {
  // Display 0 .. 100 uV, divided by 1000 for the report's unit; limit 25.
  const ChannelStatistics statistics = Statistics({0.02f, 0.03f, 0.1f, 0.2f}, 0, 100.0f / 1000, kGndNoise);
  EXPECT_EQ(statistics.DisplayedCount, 3);
  EXPECT_EQ(statistics.InSpecCount, 1);
}

TEST(ComputeStatistics, NoValuesGiveZeroCounts) {
  const ChannelStatistics statistics = Statistics({}, 0, 10);
  EXPECT_EQ(statistics.BarCounts(), std::vector<std::int64_t>(21, 0));
  EXPECT_EQ(statistics.DisplayedCount, 0);
  EXPECT_EQ(statistics.InSpecCount, 0);
}

// The bars as defined, one bar after another in a pass of its own: bar k
// from its lower edge up to the next bar's lower edge, the last counted bar
// up to its edge plus the bar width.
std::vector<std::int64_t> BarsCountedOneByOne(const std::vector<float>& values, float low, float high,
                                              std::int32_t bars) {
  // The span is divided in double and rounded to float, and each edge adds the width in double and
  // rounds again, so the edges drift from exact multiples just as floats force.
  const float width = static_cast<float>(std::fabs(static_cast<double>(high) - low) / bars);
  std::vector<float> edges;
  // Edges stop at the bar count or once an edge passes high; a NaN edge never compares greater, so
  // it runs on to the bar count.
  for (float edge = low; static_cast<std::int32_t>(edges.size()) < bars && !(edge > high);
       edge = static_cast<float>(static_cast<double>(edge) + width)) {
    edges.push_back(edge);
  }
  std::vector<std::int64_t> counts(static_cast<std::size_t>(bars) + 1, 0);
  for (std::size_t k = 0; k < edges.size(); ++k) {
    // Each bar ends where the next rounded edge starts, so neighbours neither overlap nor leave a
    // gap; only the last bar adds the width to its own edge.
    const double upper = k + 1 < edges.size() ? static_cast<double>(edges[k + 1])
                                              : static_cast<double>(edges[k]) + width;
    for (const float v : values) {
      if (edges[k] <= v && v < upper) ++counts[k + 1];
    }
  }
  return counts;
}

TEST(ComputeStatistics, AValueOnARoundedEdgeLandsInOneBarOnly) {
  // 0 .. 10 in 30 bars: bar 3 ends above 1.0 while bar 4 starts at 1.0.
  std::vector<float> values = {1.0f};
  std::int32_t bars = 30;
  // 1.0 must land only at index 4, the bar starting at 1.0, and not also in the bar before it,
  // whose edge plus width lies above 1.0.
  const ChannelStatistics statistics = reference::ComputeStatistics(values, 0, 10, kSysNoise, bars);
  std::vector<std::int64_t> expected(31, 0);
  expected[4] = 1;
  EXPECT_EQ(statistics.BarCounts(), expected);
  EXPECT_EQ(statistics.DisplayedCount, 1);
}

TEST(ComputeStatistics, EdgesRoundedToFloatCountEachValueInOneBar) {
  // Ranges whose edges do not fall on exact floats, where e + BarWidth
  // overlaps the next bar or leaves a gap before it, one so narrow that
  // every edge is the same, and ranges with infinite or NaN ends.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct { float low, high; std::int32_t bars; } ranges[] = {
      {0.1f, 0.7f, 30}, {-3.3f, 7.7f, 17}, {16777216.0f, 16777300.0f, 13}, {0, 10, 30},
      {1e8f, 1e8f + 16.0f, 30}, {0.3f, 0.30000004f, 10}, {-1e30f, 1e30f, 11},
      {-3e38f, 3.4e38f, 10}, {-inf, 5, 10}, {0, inf, 10}, {nan, 5, 10}, {0, nan, 10},
  };
  for (const auto& range : ranges) {
    std::vector<float> values;
    std::int32_t bars = range.bars;
    // Takes the width ComputeStatistics itself derives, so the probe edges below follow the same
    // rounding.
    const float width = Statistics({}, range.low, range.high, kSysNoise, range.bars).BarWidth;
    float edge = range.low;
    // Probes bars + 2 edges, running past the high end; at each edge it tries the edge, its two
    // float neighbours and the midpoint of the bar.
    for (int k = 0; k <= range.bars + 1; ++k) {
      for (float v : {edge, std::nextafter(edge, -INFINITY), std::nextafter(edge, INFINITY),
                      static_cast<float>(edge + width * 0.5)}) {
        values.push_back(v);
      }
      edge = static_cast<float>(static_cast<double>(edge) + width);
    }
    // Infinities, NaN and the largest floats must land in bars only where the one-by-one count
    // puts them.
    values.push_back(inf);
    values.push_back(-inf);
    values.push_back(nan);
    values.push_back(std::numeric_limits<float>::max());
    values.push_back(-std::numeric_limits<float>::max());
    const ChannelStatistics statistics = reference::ComputeStatistics(values, range.low, range.high, kSysNoise, bars);
    const std::vector<std::int64_t> expected = BarsCountedOneByOne(values, range.low, range.high, range.bars);
    EXPECT_EQ(statistics.BarCounts(), expected) << range.low << " .. " << range.high << " in " << range.bars;
  }
}

// The counts of the parts of a report of billions of boxes: joined in 64
// bits, never wrapped.
TEST(ComputeStatistics, PartCountsBeyondThirtyTwoBitsJoinWithoutWrapping) {
  StatisticsCounter counter(0, 10, kSysNoise, 10);
  const ValueVerdict inBarSix = counter.Verdict(5.5f);
  const ValueVerdict outside = counter.Verdict(-99.0f);
  // 2^31 + 5 added twice gives 2^32 + 10, which a 32-bit count would wrap.
  const std::int64_t big = (std::int64_t{1} << 31) + 5;
  ClassCounts part;
  // Counts are placed under the class that Verdict gave each value, without feeding the values
  // themselves.
  part.Classes[0][inBarSix.Class] = big;
  part.Classes[3][outside.Class] = big;
  ClassCounts joined;
  joined.Add(part);
  joined.Add(part);
  const ChannelStatistics statistics = ComputeStatistics(counter, joined);
  EXPECT_EQ(statistics.Bars[5].Count, 2 * big);
  EXPECT_EQ(statistics.DisplayedCount, 2 * big);
  // The bit with value 2 in a class marks a value in specification; 5.5 and -99 both lie outside
  // -1 .. 4.5.
  EXPECT_EQ(statistics.InSpecCount, (inBarSix.Class & 2 ? 2 * big : 0) + (outside.Class & 2 ? 2 * big : 0));
  std::int64_t all = 0;
  for (const HistogramBar& bar : statistics.Bars) all += bar.Count;
  // -99 is in no bar, so the bars together hold only the doubled count of 5.5.
  EXPECT_EQ(all, 2 * big);
}

}  // namespace
}  // namespace vorna
