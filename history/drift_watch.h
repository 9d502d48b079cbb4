#pragma once
// The watch list's rule for one channel of one box in one test: whether
// its values, day by day, move toward a specification limit while the
// latest is still in specification. An individuals chart's baseline from
// the channel's own first days, and an EWMA against control limits
// widened for that short baseline. Only +, -, *, / and square roots, with
// powers by repeated multiplication, so that every build gives the same
// list bit for bit.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vorna {

// One test day of a channel. Values and limits are in the units the limits
// are written in (the value times the test's value scale).
struct ChannelDay {
  std::int32_t Day = 0;  // calendar day number (DayNumber), increasing from call to call
  double Value = 0;
  double LimitLow = 0;
  double LimitHigh = 0;
};

// What the rule says of a channel on its latest day.
struct DriftVerdict {
  bool OnWatchList = false;
  bool TowardHigh = false;           // the limit it moves toward: LimitHigh, else LimitLow
  // The first day of its current run of test days with the EWMA outside
  // the band on that limit's side; 0 when the latest day ends no such run.
  std::int32_t RunStartDay = 0;
  // The calendar day (fractional) at which a least-squares line over the
  // last 7 test days reaches that limit; none when the line does not move
  // toward it.
  std::optional<double> CrossingDay;
  double Mean = 0, Sigma = 0;        // the baseline
  double Ewma = 0, BandLow = 0, BandHigh = 0;  // on the latest day
};

// A channel's baseline as an individuals chart takes it: its first test
// days, at most kMostDays of them; the mean, and sigma as the average
// moving range over 1.128.
class WatchBaseline {
 public:
  static constexpr int kFewestDays = 5;
  static constexpr int kMostDays = 10;

  // Takes the value of day `day` while the baseline has room for it;
  // false once it is full.
  bool Add(std::int32_t day, double value);
  int Days() const { return count_; }
  // True from kFewestDays days on; Mean and Sigma are 0 before.
  bool Ready() const { return count_ >= kFewestDays; }
  double Mean() const { return mean_; }
  double Sigma() const { return sigma_; }
  std::int32_t DayAt(int i) const { return days_[i]; }
  double ValueAt(int i) const { return values_[i]; }

 private:
  std::array<std::int32_t, kMostDays> days_{};
  std::array<double, kMostDays> values_{};
  int count_ = 0;
  double mean_ = 0, sigma_ = 0;
};

// The rule over one channel's days, fed one day at a time in day order, in
// memory that does not grow with the number of days.
class DriftWatch {
 public:
  static constexpr int kFewestBaselineDays = WatchBaseline::kFewestDays;
  static constexpr int kMostBaselineDays = WatchBaseline::kMostDays;
  static constexpr double kLambda = 0.2;
  // The half width of the band in standard deviations of the EWMA (whose
  // variance includes that of the baseline's mean). Wider than the usual
  // 3: sigma from 4 to 9 moving ranges is often well below the true one,
  // and a 3 would list about 1% of stable channels on any one day. With
  // 3.9, bench/watch_rule_figures lists about 0.3% of stable channels,
  // and more than 96% of those drifting at a quarter sigma a day at least
  // three days before they fail.
  static constexpr double kWidth = 3.9;
  // Test days kept for the line toward the limit.
  static constexpr int kLineDays = 7;

  // Adds the channel's next test day. A day whose value is not a finite
  // number is no test day for the rule: it changes nothing.
  void AddDay(const ChannelDay& day);
  // The verdict after the days added so far; with fewer than
  // kFewestBaselineDays days the default verdict (not on the list).
  DriftVerdict Verdict() const;

 private:
  struct DayValue {
    std::int32_t Day = 0;
    double Value = 0;
  };
  void Restart();
  void Step(const DayValue& day);

  WatchBaseline baseline_;
  std::array<DayValue, kLineDays> recent_{};  // a ring: the last test days
  int recentCount_ = 0, recentNext_ = 0;
  ChannelDay latest_;
  // The EWMA and its band, stepped once per test day from the baseline's mean.
  double ewma_ = 0, bandLow_ = 0, bandHigh_ = 0;
  double decaySquared_ = 1;  // (1 - lambda)^(2t) after t steps
  bool aboveRun_ = false, belowRun_ = false;
  std::int32_t aboveSince_ = 0, belowSince_ = 0;
};

// The plain individuals-chart rule, for comparison in the benchmark: true
// when the latest value, still in specification, lies beyond 3 sigma of
// the same baseline on the side of the limit nearer that value. Days
// without a finite value change nothing, as for DriftWatch.
class ShewhartWatch {
 public:
  static constexpr double kWidth = 3.0;

  void AddDay(const ChannelDay& day);
  bool Flagged() const;

 private:
  WatchBaseline baseline_;
  ChannelDay latest_;
};

// The number of day `sortableDay` ("YYYY-MM-DD") counted from 1970-01-01
// in the proleptic Gregorian calendar; nothing for another text.
std::optional<std::int32_t> DayNumber(const std::string& sortableDay);

}  // namespace vorna
