#pragma once
// The watch list's rule for one channel of one box in one test: whether
// its values, day by day, move toward a specification limit while the
// latest is still in specification. An individuals chart's baseline from
// the channel's own first days, and an EWMA against control limits
// widened for that short baseline. Only +, -, *, / and square roots, with
// powers by repeated multiplication, so that every build gives the same
// list bit for bit.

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
  std::int32_t RunStartDay = 0;      // first day of its current run of days outside the band
  // The calendar day (fractional) at which a least-squares line over the
  // last 7 test days reaches that limit; none when the line does not move
  // toward it.
  std::optional<double> CrossingDay;
  double Mean = 0, Sigma = 0;        // the baseline
  double Ewma = 0, BandLow = 0, BandHigh = 0;  // on the latest day
};

// The rule over one channel's days, fed one day at a time in day order, in
// memory that does not grow with the number of days.
class DriftWatch {
 public:
  static constexpr int kFewestBaselineDays = 5;
  static constexpr int kMostBaselineDays = 10;
  static constexpr double kLambda = 0.2;

  void AddDay(const ChannelDay& day);
  // The verdict after the days added so far.
  DriftVerdict Verdict() const;
};

// The plain individuals-chart rule, for comparison in the benchmark: true
// when the latest value lies beyond 3 sigma of the baseline on the side of
// the nearer limit.
class ShewhartWatch {
 public:
  void AddDay(const ChannelDay& day);
  bool Flagged() const;
};

// The number of day `sortableDay` ("YYYY-MM-DD") counted from 1970-01-01
// in the proleptic Gregorian calendar; nothing for another text.
std::optional<std::int32_t> DayNumber(const std::string& sortableDay);

}  // namespace vorna
