#pragma once
// Evaluation of the channel values of one loaded test: the per-box check
// that builds the out-of-specification list, and the histogram bar counts
// and totals over the display range. Values, limits and edges are floats;
// every product and sum is compared in double, never rounded to float first.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>


namespace vorna {

// The test limits of a test type and the factor a value is multiplied by
// before it is compared with them (1, or 1000 for Ground noise).
struct SpecLimits {
  float LimitLow = 0;
  float LimitHigh = 0;
  float ValueScale = 1;
};

// LimitLow <= value * ValueScale <= LimitHigh, both ends included; the
// product is formed and compared in double.
inline bool IsInSpecification(float value, const SpecLimits& limits) {
  const double scaled = static_cast<double>(value) * static_cast<double>(limits.ValueScale);
  return limits.LimitLow <= scaled && scaled <= limits.LimitHigh;
}

// A channel out of specification: value * ValueScale below LimitLow or
// above LimitHigh, in double. A NaN is neither in nor out of specification.
inline bool IsOutOfSpecification(float value, const SpecLimits& limits) {
  const double scaled = static_cast<double>(value) * static_cast<double>(limits.ValueScale);
  return (scaled < limits.LimitLow) | (scaled > limits.LimitHigh);
}

// A box with channels out of specification: its number as read and, in
// channel order, each failing channel (1..4) with its unscaled value.
struct OutOfSpecChannel {
  std::int32_t Channel = 0;
  float Value = 0;
};
// At most the four channels of a box, held in the box itself: a report
// may have hundreds of thousands of failing boxes, and none needs memory of
// its own.
class OutOfSpecChannels {
 public:
  void push_back(const OutOfSpecChannel& channel) { channels_[count_++] = channel; }
  const OutOfSpecChannel* begin() const { return channels_.data(); }
  const OutOfSpecChannel* end() const { return channels_.data() + count_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const OutOfSpecChannel& operator[](std::size_t index) const { return channels_[index]; }

 private:
  std::array<OutOfSpecChannel, 4> channels_{};
  std::size_t count_ = 0;
};
struct OutOfSpecBox {
  float BoxNumber = 0;
  OutOfSpecChannels Channels;
};

// The failing box of `boxNumber` whose channels `failing` (bit i for
// channel i + 1 of `channelValues`) are out of specification; the record
// pass judges the channels first, so that a box's number need only be read
// when it fails.
OutOfSpecBox OutOfSpecBoxOf(float boxNumber, const std::array<float, 4>& channelValues, unsigned failing);

// Appends the list line of `box` to `outOfSpecReport`:
//   CR LF "Box " <box number text, PadOut to 20> "Channel(s) " TAB
//   then TAB " " n for each failing channel n (1..4).
void AppendOutOfSpecLine(const OutOfSpecBox& box, std::string& outOfSpecReport);

inline constexpr std::int32_t kFewestBars = 10;
inline constexpr std::int32_t kMostBars = 30;
inline constexpr std::int32_t kStandardBars = 20;

// The bar count to use: `histogramBars` when it lies in 10..30, else 20.
std::int32_t CorrectedBarCount(std::int32_t histogramBars);

// One bar of the histogram: the values v with Low <= v < High, in loaded
// units (see StatisticsCounter for the edges), and how many there were.
struct HistogramBar {
  float Low = 0;
  float High = 0;
  std::int64_t Count = 0;
};

struct ChannelStatistics {
  std::int32_t BarCount = 0;  // N, 10..30: the bar count corrected
  float BarWidth = 0;         // |DisplayHigh - DisplayLow| / N, never negative
  std::vector<HistogramBar> Bars;   // bars 1..N (element 0 is bar 1)
  std::int64_t DisplayedCount = 0;  // DisplayLow <= v <= DisplayHigh
  std::int64_t InSpecCount = 0;     // IsInSpecification(v)

  // The bar counts as the chart takes them: elements 0..N, element k the
  // count of bar k, element 0 always 0.
  std::vector<std::int64_t> BarCounts() const;
};

// All that the counts and the list need of one channel value: a report
// repeats the same few thousand values, each judged once (see
// field_verdict_cache.h). What the counts need is one number, the class,
// so that counting a value is one addition.
inline constexpr std::size_t kValueClasses = (kMostBars + 1) * 4;
struct ValueVerdict {
  float Value = 0;
  // Bar * 4 + (displayed ? 1 : 0) + (in specification ? 2 : 0), where Bar
  // is 1..N, or 0 outside every bar.
  std::uint8_t Class = 0;
  bool OutOfSpec = false;
};

// Counts of values by class: how the bars and the two totals are kept
// while values pass. One channel's classes apart from another's, so that
// neighbouring values of one class do not wait for each other's count.
struct ClassCounts {
  std::array<std::array<std::int64_t, kValueClasses>, 4> Classes{};

  // Counts a value of channel `channel` (0..3) by its verdict.
  void Add(const ValueVerdict& verdict, std::size_t channel) { ++Classes[channel][verdict.Class]; }
  // Where a value of channel `channel` by its verdict is counted, as one
  // number for AddAt: the channel above the class's 7 bits.
  static std::uint16_t PlaceOf(const ValueVerdict& verdict, std::size_t channel) {
    static_assert(kValueClasses <= 128);
    return static_cast<std::uint16_t>(channel << 7 | verdict.Class);
  }
  // Counts a value at `place` (PlaceOf).
  void AddAt(std::uint16_t place) { ++Classes[place >> 7][place & 127]; }
  // Adds the counts of `other`.
  void Add(const ClassCounts& other);
};

// The bar counts and the two totals, counted while the values pass one at
// a time, in memory that does not depend on how many there are.
//
// The lower edge e(1) of bar 1 is displayLow and each next edge is the
// previous one plus BarWidth, rounded to float; counting stops at the first
// edge above displayHigh, so an inverted range counts no bar. Bar k covers
// e(k) <= v < e(k+1), up to the next bar's lower edge, so that each value
// lies in one bar at most even where the rounding of the edges would make
// e(k) + BarWidth overlap the next bar or leave a gap before it; the last
// counted bar covers e(k) <= v < e(k) + BarWidth. The display range and
// the bars compare unscaled values, the limits scaled ones. The bars past
// the counted ones go on with the same edges and count nothing.
class StatisticsCounter {
 public:
  // A bar count outside 10..30 counts 20 bars.
  StatisticsCounter(float displayLow, float displayHigh, const SpecLimits& limits, std::int32_t histogramBars);

  // What counting `value` counts, and whether it is out of specification
  // by this counter's limits.
  ValueVerdict Verdict(float value) const {
    const double v = value;
    ValueVerdict verdict;
    verdict.Value = value;
    const bool displayed = (low_ <= v) & (v <= high_);
    // Both rules in full: with a NaN value or NaN limits a value is
    // neither in nor out of specification.
    const bool inSpecification = IsInSpecification(value, limits_);
    verdict.OutOfSpec = IsOutOfSpecification(value, limits_);
    verdict.Class = static_cast<std::uint8_t>(BarOf(v) * 4 + displayed + 2 * inSpecification);
    return verdict;
  }

  // The bar count used (the bar count given, corrected).
  std::int32_t BarCount() const { return barCount_; }
  float BarWidth() const { return barWidth_; }
  // The edges of every bar: e(1) .. e(N + 1).
  const std::vector<float>& Edges() const { return edges_; }

 private:
  // The bar (1..N) of `v`, or 0 for none.
  std::size_t BarOf(double v) const {
    if (!ordered_) return UnorderedBarOf(v);
    // Outside the bars (NaN included) at once; else the last edge not
    // above v, from an estimate that the rounded edges put one bar off at
    // most, except in ranges too narrow for the edges to advance.
    if (!(v >= bounds_[0] && v < lastUpper_)) return 0;
    const double estimate = (v - bounds_[0]) * inverseWidth_;
    std::size_t bar = estimate < countedBars_ ? static_cast<std::size_t>(estimate) : lower_.size() - 1;
    // Each loop stops at a bound that v lies on the right side of: the
    // upper edge past the last bar, or the first edge.
    while (bounds_[bar + 1] <= v) ++bar;
    while (bounds_[bar] > v) --bar;
    return bar + 1;
  }
  std::size_t UnorderedBarOf(double v) const;

  std::int32_t barCount_ = 0;
  float barWidth_ = 0;
  double low_, high_;
  SpecLimits limits_;
  std::vector<float> edges_;   // e(1) .. e(N + 1), every bar's
  std::vector<double> lower_;  // e(k) of the counted bars
  // e(k) of the counted bars, then e(last) + BarWidth, then infinity: the
  // bounds a value is placed among (when ordered_).
  std::array<double, kMostBars + 2> bounds_{};
  double countedBars_ = 0;
  double lastUpper_ = 0;       // e(last) + BarWidth
  double inverseWidth_ = 0;    // 1 / BarWidth, or 0 when that is not finite
  bool ordered_ = false;       // finite, non-decreasing edges and at least one bar
};

// The bars and totals of the values counted in `counts` by `counter`'s
// verdicts: each bar's edges and count, the values displayed and those in
// specification.
ChannelStatistics ComputeStatistics(const StatisticsCounter& counter, const ClassCounts& counts);

}  // namespace vorna
