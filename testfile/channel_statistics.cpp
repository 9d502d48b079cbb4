/*
 * Judges channel values and counts them into histogram bars and totals, and builds the
 * out-of-specification entries and their list lines. A StatisticsCounter is built once per report
 * from the display range, limits and bar count. Its verdicts give each value a class that
 * ClassCounts tallies per channel, and part tallies are summed with ClassCounts::Add.
 * ComputeStatistics then folds the classes into bar counts and the displayed and in-specification
 * totals.
 */
#include "testfile/channel_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text_helpers.h"
#include "numbers/number_text.h"

namespace vorna {
namespace {

constexpr std::int32_t kBoxFieldWidth = 20;

}  // namespace

OutOfSpecBox OutOfSpecBoxOf(float boxNumber, const std::array<float, 4>& channelValues, unsigned failing) {
  OutOfSpecBox found;
  found.BoxNumber = boxNumber;
  for (std::size_t index = 0; index < channelValues.size(); ++index) {
    // Bit i of `failing` names channel i + 1; for example, failing 0b0101 keeps channels 1 and 3
    // in channel order.
    if (failing & (1u << index)) found.Channels.push_back({static_cast<std::int32_t>(index + 1), channelValues[index]});
  }
  return found;
}

void AppendOutOfSpecLine(const OutOfSpecBox& box, std::string& outOfSpecReport) {
  outOfSpecReport += "\r\nBox ";
  AppendPadOut(outOfSpecReport, NumberText(box.BoxNumber), kBoxFieldWidth);
  outOfSpecReport += "Channel(s) \t";
  for (const OutOfSpecChannel& channel : box.Channels) {
    outOfSpecReport += "\t ";
    // A single digit suffices because channels run 1..4.
    outOfSpecReport += static_cast<char>('0' + channel.Channel);
  }
}

std::int32_t CorrectedBarCount(std::int32_t histogramBars) {
  // For example, 5 or 31 give 20, while 10 and 30 are kept.
  return histogramBars < kFewestBars || histogramBars > kMostBars ? kStandardBars : histogramBars;
}

std::vector<std::int64_t> ChannelStatistics::BarCounts() const {
  // The leading 0 makes element k the count of bar k.
  std::vector<std::int64_t> counts(1, 0);
  for (const HistogramBar& bar : Bars) counts.push_back(bar.Count);
  return counts;
}

void ClassCounts::Add(const ClassCounts& other) {
  for (std::size_t channel = 0; channel < Classes.size(); ++channel) {
    for (std::size_t valueClass = 0; valueClass < kValueClasses; ++valueClass) {
      Classes[channel][valueClass] += other.Classes[channel][valueClass];
    }
  }
}

StatisticsCounter::StatisticsCounter(float displayLow, float displayHigh, const SpecLimits& limits,
                                     std::int32_t histogramBars)
    : low_(displayLow),
      high_(displayHigh),
      limits_(limits) {
  const std::int32_t bars = CorrectedBarCount(histogramBars);
  barCount_ = bars;
  // Taking the magnitude keeps the width non-negative for an inverted range; for example, 0..10
  // with 20 bars gives 0.5.
  const double width = std::fabs(static_cast<double>(displayHigh) - static_cast<double>(displayLow)) / bars;
  barWidth_ = static_cast<float>(width);

  float edge = displayLow;
  edges_.push_back(edge);
  for (std::int32_t bar = 1; bar <= bars; ++bar) {
    const double sum = static_cast<double>(edge) + static_cast<double>(barWidth_);
    // A bar is counted only while every earlier bar was, so counting stops for good at the first
    // lower edge above displayHigh, even if later edges fall back.
    if (lower_.size() + 1 == static_cast<std::size_t>(bar) && !(edge > displayHigh)) {
      lower_.push_back(edge);
      lastUpper_ = sum;
    }
    edge = static_cast<float>(sum);
    edges_.push_back(edge);
  }
  // Edges from a finite start and a finite width never decrease; with an
  // infinite or NaN one the bars are checked one by one.
  ordered_ = !lower_.empty() && std::isfinite(lower_.front()) && std::isfinite(lower_.back()) &&
             std::isfinite(lastUpper_);
  for (std::size_t bar = 1; ordered_ && bar < lower_.size(); ++bar) {
    ordered_ = lower_[bar - 1] <= lower_[bar];
  }
  // Padding with infinity lets BarOf's upward walk stop at a bound no finite value reaches.
  bounds_.fill(std::numeric_limits<double>::infinity());
  std::copy(lower_.begin(), lower_.end(), bounds_.begin());
  bounds_[lower_.size()] = lastUpper_;
  countedBars_ = static_cast<double>(lower_.size());
  const double inverse = 1.0 / static_cast<double>(barWidth_);
  // A zero width has an infinite inverse, so 0 is used instead: every estimate lands on bar 0 and
  // the loops walk up to the right bar.
  inverseWidth_ = std::isfinite(inverse) ? inverse : 0.0;
}

std::size_t StatisticsCounter::UnorderedBarOf(double v) const {
  for (std::size_t bar = 0; bar < lower_.size(); ++bar) {
    // Used only when the edges are not ordered, so it scans bar by bar and returns the first bar
    // that holds v.
    const double upper = bar + 1 < lower_.size() ? lower_[bar + 1] : lastUpper_;
    if (lower_[bar] <= v && v < upper) return bar + 1;
  }
  return 0;
}

ChannelStatistics ComputeStatistics(const StatisticsCounter& counter, const ClassCounts& counts) {
  ChannelStatistics statistics;
  statistics.BarCount = counter.BarCount();
  statistics.BarWidth = counter.BarWidth();
  const std::vector<float>& edges = counter.Edges();
  for (std::size_t bar = 0; bar + 1 < edges.size(); ++bar) statistics.Bars.push_back({edges[bar], edges[bar + 1], 0});
  // Class = bar * 4 + displayed + 2 * in specification; the counter gives
  // no value a bar past its own.
  const std::size_t classes = (static_cast<std::size_t>(statistics.BarCount) + 1) * 4;
  for (const auto& channelClasses : counts.Classes) {
    for (std::size_t valueClass = 0; valueClass < classes; ++valueClass) {
      const std::int64_t count = channelClasses[valueClass];
      // For example, class 13 is bar 3 (13 >> 2), displayed (bit 0) and not in specification (bit
      // 1 clear).
      const std::size_t bar = valueClass >> 2;
      if (bar > 0) statistics.Bars[bar - 1].Count += count;
      if (valueClass & 1) statistics.DisplayedCount += count;
      if (valueClass & 2) statistics.InSpecCount += count;
    }
  }
  return statistics;
}

}  // namespace vorna
