#include "history/drift_watch.h"

#include <cmath>

namespace vorna {
namespace {

// The factor d2 of an individuals chart: the expected moving range of two
// independent normal values is 1.128 sigma.
constexpr double kMovingRangeFactor = 1.128;

constexpr double kDecay = 1 - DriftWatch::kLambda;

// Below this (1 - lambda)^(2t) no longer changes a band in double
// precision; it is held at 0 from there on, so that no day's band rests on
// subnormal arithmetic.
constexpr double kNegligibleDecay = 1e-30;

bool IsInSpecification(const ChannelDay& day) {
  return day.LimitLow <= day.Value && day.Value <= day.LimitHigh;
}

// True when `position` is nearer LimitHigh than LimitLow; at the midpoint,
// the side toward which it lies from `mean`.
bool NearerHigh(double position, double mean, const ChannelDay& limits) {
  const double toHigh = limits.LimitHigh - position;
  const double toLow = position - limits.LimitLow;
  if (toHigh != toLow) return toHigh < toLow;
  return position > mean;
}

}  // namespace

bool WatchBaseline::Add(std::int32_t day, double value) {
  if (count_ == kMostDays) return false;
  days_[count_] = day;
  values_[count_] = value;
  ++count_;
  if (!Ready()) return true;
  // The mean as the first value plus the mean deviation from it: a
  // constant baseline has exactly that value as its mean (a plain sum of
  // ten 0.1s over ten is not 0.1), so its EWMA never leaves it.
  double deviations = 0, ranges = 0;
  for (int i = 1; i < count_; ++i) {
    deviations += values_[i] - values_[0];
    ranges += std::fabs(values_[i] - values_[i - 1]);
  }
  mean_ = values_[0] + deviations / count_;
  sigma_ = ranges / (count_ - 1) / kMovingRangeFactor;
  return true;
}

// The baseline takes the first min(10, days) days rather than waiting for
// ten: from its fifth day a channel has a mean, a sigma and an EWMA to
// show, and every day up to the tenth refines them. While it grows, the
// EWMA and the runs are worked out again from the first day against the
// new baseline (all those days are still at hand), so a verdict never
// depends on which baseline an earlier day saw. From the eleventh day the
// baseline stands and the EWMA steps on. Until then the latest days are
// part of the baseline they are judged by, so only a clear step late in
// those days lists a channel, hardly ever before its tenth day: a drift
// shows once the baseline stands.
void DriftWatch::AddDay(const ChannelDay& day) {
  if (!std::isfinite(day.Value)) return;
  latest_ = day;
  const DayValue today{day.Day, day.Value};
  recent_[recentNext_] = today;
  recentNext_ = (recentNext_ + 1) % kLineDays;
  if (recentCount_ < kLineDays) ++recentCount_;
  if (baseline_.Add(day.Day, day.Value)) {
    if (!baseline_.Ready()) return;
    Restart();
    for (int i = 0; i < baseline_.Days(); ++i) Step({baseline_.DayAt(i), baseline_.ValueAt(i)});
    return;
  }
  Step(today);
}

void DriftWatch::Restart() {
  ewma_ = baseline_.Mean();
  decaySquared_ = 1;
  aboveRun_ = belowRun_ = false;
}

// One day of the EWMA, z = z + lambda (x - z) (a value equal to z leaves it
// exactly as it is), and its band: L sigma times the square root of
//   lambda / (2 - lambda) * (1 - (1 - lambda)^(2t))  +  1 / n,
// the first term the EWMA's own variance after t days around a known mean,
// the second that of a mean of n baseline days. With sigma 0 (a constant
// baseline) the band is the mean itself, and any move of the EWMA beyond
// it counts as outside.
void DriftWatch::Step(const DayValue& day) {
  ewma_ += kLambda * (day.Value - ewma_);
  if (decaySquared_ != 0) {
    decaySquared_ = decaySquared_ * kDecay * kDecay;
    if (decaySquared_ < kNegligibleDecay) decaySquared_ = 0;
  }
  const double factor =
      kLambda / (2 - kLambda) * (1 - decaySquared_) + 1.0 / baseline_.Days();
  const double halfWidth = kWidth * baseline_.Sigma() * std::sqrt(factor);
  bandLow_ = baseline_.Mean() - halfWidth;
  bandHigh_ = baseline_.Mean() + halfWidth;
  const bool above = ewma_ > bandHigh_, below = ewma_ < bandLow_;
  if (above && !aboveRun_) aboveSince_ = day.Day;
  if (below && !belowRun_) belowSince_ = day.Day;
  aboveRun_ = above;
  belowRun_ = below;
}

// The side is that of the limit nearer the EWMA (at the midpoint, the side
// it has moved to from the mean), judged with the latest day's limits: a
// channel whose baseline sits near the middle of its range and then moves
// toward either limit is caught, where the limit nearer the mean would
// watch one side only. The line toward the limit is fitted to the kept
// days' values against their calendar days, counted from the latest day.
DriftVerdict DriftWatch::Verdict() const {
  DriftVerdict verdict;
  if (!baseline_.Ready()) return verdict;
  verdict.Mean = baseline_.Mean();
  verdict.Sigma = baseline_.Sigma();
  verdict.Ewma = ewma_;
  verdict.BandLow = bandLow_;
  verdict.BandHigh = bandHigh_;
  verdict.TowardHigh = NearerHigh(ewma_, verdict.Mean, latest_);
  const bool outside = verdict.TowardHigh ? aboveRun_ : belowRun_;
  if (outside) verdict.RunStartDay = verdict.TowardHigh ? aboveSince_ : belowSince_;
  verdict.OnWatchList = outside && IsInSpecification(latest_);

  double meanDay = 0, meanValue = 0;
  for (int i = 0; i < recentCount_; ++i) {
    meanDay += static_cast<double>(recent_[i].Day) - latest_.Day;
    meanValue += recent_[i].Value;
  }
  meanDay /= recentCount_;
  meanValue /= recentCount_;
  double sxx = 0, sxy = 0;
  for (int i = 0; i < recentCount_; ++i) {
    const double dx = static_cast<double>(recent_[i].Day) - latest_.Day - meanDay;
    sxx += dx * dx;
    sxy += dx * (recent_[i].Value - meanValue);
  }
  if (sxx > 0) {
    const double slope = sxy / sxx;
    if (verdict.TowardHigh ? slope > 0 : slope < 0) {
      const double limit = verdict.TowardHigh ? latest_.LimitHigh : latest_.LimitLow;
      verdict.CrossingDay = latest_.Day + meanDay + (limit - meanValue) / slope;
    }
  }
  return verdict;
}

void ShewhartWatch::AddDay(const ChannelDay& day) {
  if (!std::isfinite(day.Value)) return;
  latest_ = day;
  baseline_.Add(day.Day, day.Value);
}

// The side is that of the limit nearer the latest value; with sigma 0 any
// value beyond the mean on that side is flagged.
bool ShewhartWatch::Flagged() const {
  if (!baseline_.Ready() || !IsInSpecification(latest_)) return false;
  const double reach = kWidth * baseline_.Sigma();
  if (NearerHigh(latest_.Value, baseline_.Mean(), latest_)) return latest_.Value > baseline_.Mean() + reach;
  return latest_.Value < baseline_.Mean() - reach;
}

// Days from 1970-01-01 by whole eras of 400 years (146097 days), in which
// the Gregorian calendar repeats; the year taken to start on 1 March, so
// that the leap day ends it.
std::optional<std::int32_t> DayNumber(const std::string& sortableDay) {
  if (sortableDay.size() != 10 || sortableDay[4] != '-' || sortableDay[7] != '-') return std::nullopt;
  int digits[8], n = 0;
  for (int i = 0; i < 10; ++i) {
    if (i == 4 || i == 7) continue;
    const char c = sortableDay[i];
    if (c < '0' || c > '9') return std::nullopt;
    digits[n++] = c - '0';
  }
  int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  const int month = digits[4] * 10 + digits[5];
  const int dayOfMonth = digits[6] * 10 + digits[7];
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || dayOfMonth < 1) return std::nullopt;
  if (dayOfMonth > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;

  if (month <= 2) --year;  // January and February end the year before
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + dayOfMonth - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace vorna
