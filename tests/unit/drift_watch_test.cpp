// The history is built natively only, and its watch list with it.
#ifndef _WIN32

#include "history/drift_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace vorna {
namespace {

constexpr std::int32_t kFirstDay = 20000;

// A baseline of ten days alternating 100 and 101: mean 100.5, every moving
// range 1, so sigma 1 / 1.128.
const std::vector<double> kAlternating = {100, 101, 100, 101, 100, 101, 100, 101, 100, 101};
const double kAlternatingSigma = 1 / 1.128;

// Feeds `values` on consecutive days from kFirstDay, all with the same limits.
void Feed(DriftWatch& watch, const std::vector<double>& values, double low, double high,
          std::int32_t first = kFirstDay) {
  for (std::size_t i = 0; i < values.size(); ++i)
    watch.AddDay({first + static_cast<std::int32_t>(i), values[i], low, high});
}

std::vector<double> Then(std::vector<double> values, const std::vector<double>& more) {
  values.insert(values.end(), more.begin(), more.end());
  return values;
}

TEST(DriftWatch, BaselineIsTheMeanAndTheAverageMovingRangeOfTheFirstTenDays) {
  DriftWatch watch;
  Feed(watch, {10, 12, 11, 13, 14}, 0, 100);  // moving ranges 2, 1, 2, 1
  DriftVerdict verdict = watch.Verdict();
  EXPECT_DOUBLE_EQ(verdict.Mean, 12);
  EXPECT_DOUBLE_EQ(verdict.Sigma, 1.5 / 1.128);

  // Days six to ten join it; the eleventh and later ones do not.
  Feed(watch, {10, 12, 11, 13, 14, 90, 95}, 0, 100, kFirstDay + 5);
  verdict = watch.Verdict();
  EXPECT_DOUBLE_EQ(verdict.Mean, 12);
  EXPECT_DOUBLE_EQ(verdict.Sigma, (2 + 1 + 2 + 1 + 4 + 2 + 1 + 2 + 1) / 9.0 / 1.128);
}

TEST(DriftWatch, ListsNoChannelOfFewerThanFiveDaysAndJudgesLaterOnesAgainstTheirOwnDays) {
  DriftWatch watch;
  Feed(watch, {100, 101, 100, 140}, 0, 150);
  EXPECT_FALSE(watch.Verdict().OnWatchList);
  EXPECT_EQ(watch.Verdict().Sigma, 0);

  // A step late in the first ten days is in the baseline it is judged by,
  // and still lists the channel on its tenth day (not yet on its ninth).
  DriftWatch step;
  Feed(step, {100, 100, 100, 100, 100, 100, 108, 108, 108}, 0, 150);
  EXPECT_FALSE(step.Verdict().OnWatchList);
  step.AddDay({kFirstDay + 9, 108, 0, 150});
  const DriftVerdict verdict = step.Verdict();
  EXPECT_DOUBLE_EQ(verdict.Mean, 103.2);
  EXPECT_TRUE(verdict.OnWatchList);
  EXPECT_EQ(verdict.RunStartDay, kFirstDay + 9);
}

// The verdict of every day, worked out from scratch over all the days so
// far, against the one the watch keeps up day by day: the baseline of the
// first min(10, days) days, the EWMA from its mean, the band with
// (1 - lambda)^(2t) over t days, the current run on each side.
TEST(DriftWatch, DayByDayVerdictsEqualThoseWorkedOutFromAllDays) {
  std::vector<double> values;
  std::uint32_t state = 12345;
  for (int d = 0; d < 200; ++d) {
    state = state * 1664525u + 1013904223u;
    const double noise = static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
    const double drift = d < 12 ? 0 : d < 40 ? 0.3 * (d - 11) : 0;
    values.push_back(100 + noise + drift);
  }
  const double low = 0, high = 190, lambda = DriftWatch::kLambda;
  DriftWatch watch;
  for (std::size_t days = 1; days <= values.size(); ++days) {
    watch.AddDay({kFirstDay + static_cast<std::int32_t>(days - 1), values[days - 1], low, high});
    const DriftVerdict verdict = watch.Verdict();
    if (days < 5) continue;
    const std::size_t n = days < 10 ? days : 10;
    double sum = 0, ranges = 0;
    for (std::size_t i = 0; i < n; ++i) sum += values[i];
    for (std::size_t i = 1; i < n; ++i) ranges += std::fabs(values[i] - values[i - 1]);
    const double mean = sum / n, sigma = ranges / (n - 1) / 1.128;
    double ewma = mean, bandLow = 0, bandHigh = 0;
    std::int32_t aboveSince = -1, belowSince = -1;
    for (std::size_t t = 1; t <= days; ++t) {
      ewma = (1 - lambda) * ewma + lambda * values[t - 1];
      const double factor = lambda / (2 - lambda) * (1 - std::pow(1 - lambda, 2.0 * t)) + 1.0 / n;
      bandLow = mean - DriftWatch::kWidth * sigma * std::sqrt(factor);
      bandHigh = mean + DriftWatch::kWidth * sigma * std::sqrt(factor);
      const std::int32_t day = kFirstDay + static_cast<std::int32_t>(t - 1);
      aboveSince = ewma > bandHigh ? (aboveSince < 0 ? day : aboveSince) : -1;
      belowSince = ewma < bandLow ? (belowSince < 0 ? day : belowSince) : -1;
    }
    SCOPED_TRACE(days);
    EXPECT_NEAR(verdict.Mean, mean, 1e-9);
    EXPECT_NEAR(verdict.Sigma, sigma, 1e-9);
    EXPECT_NEAR(verdict.Ewma, ewma, 1e-9);
    EXPECT_NEAR(verdict.BandLow, bandLow, 1e-9);
    EXPECT_NEAR(verdict.BandHigh, bandHigh, 1e-9);
    const bool towardHigh = high - ewma < ewma - low;
    EXPECT_EQ(verdict.TowardHigh, towardHigh);
    const std::int32_t since = towardHigh ? aboveSince : belowSince;
    EXPECT_EQ(verdict.OnWatchList, since >= 0);  // every value is in specification
    EXPECT_EQ(verdict.RunStartDay, since >= 0 ? since : 0);
  }
}

TEST(DriftWatch, ListsAMoveTowardEitherLimitAndNotOneAwayFromTheNearerLimit) {
  const struct {
    const char* what;
    std::vector<double> after;  // values after the ten baseline days
    double low, high;
    bool listed, towardHigh;
  } cases[] = {
      {"up to the nearer high limit", {104, 104, 104, 104}, 0, 110, true, true},
      {"down to the nearer low limit", {97, 97, 97, 97}, 90, 300, true, false},
      {"down, away from the nearer high limit", {96, 96, 96, 96}, 0, 110, false, true},
      {"noise within the band", {100, 101, 100.5, 100, 101}, 0, 110, false, true},
      // The mean is just above the middle of 0..200: the low limit becomes
      // the nearer one as soon as the EWMA moves below the middle.
      {"down from the middle", {96, 96, 96, 96}, 0, 200, true, false},
      {"at the limit, still in specification", {110, 110, 110}, 0, 110, true, true},
      {"beyond the limit", {104, 104, 104, 111}, 0, 110, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DriftWatch watch;
    Feed(watch, Then(kAlternating, c.after), c.low, c.high);
    const DriftVerdict verdict = watch.Verdict();
    EXPECT_EQ(verdict.OnWatchList, c.listed);
    EXPECT_EQ(verdict.TowardHigh, c.towardHigh);
    EXPECT_TRUE(verdict.BandLow < verdict.Mean && verdict.Mean < verdict.BandHigh);
  }
}

TEST(DriftWatch, RunStartsOnTheFirstDayOfTheCurrentRunOutsideTheBand) {
  // Mean 100.5, band about 100.5 +- 1.59 from day 10 on. The EWMA leaves it
  // on the second day at 105.5 (day 11), comes back with the first 97
  // (day 13) and leaves again on the second day at 108 (day 18).
  const std::vector<double> values = Then(kAlternating, {105.5, 105.5, 105.5, 97, 97, 97, 97, 108, 108, 108});
  DriftWatch watch;
  std::vector<bool> outside;
  for (std::size_t d = 0; d < values.size(); ++d) {
    watch.AddDay({kFirstDay + static_cast<std::int32_t>(d), values[d], 0, 120});
    const DriftVerdict v = watch.Verdict();
    outside.push_back(v.Ewma > v.BandHigh);
  }
  ASSERT_EQ(outside, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false,  //
                                        false, true, true, false, false, false, false, false, true, true}));
  const DriftVerdict verdict = watch.Verdict();
  EXPECT_TRUE(verdict.OnWatchList);
  EXPECT_EQ(verdict.RunStartDay, kFirstDay + 18);

  // A day out of specification takes the channel off the list but does not
  // end the run; back in specification, it is listed again with that run.
  watch.AddDay({kFirstDay + 20, 121, 0, 120});
  EXPECT_FALSE(watch.Verdict().OnWatchList);
  EXPECT_EQ(watch.Verdict().RunStartDay, kFirstDay + 18);
  watch.AddDay({kFirstDay + 21, 119, 0, 120});
  EXPECT_TRUE(watch.Verdict().OnWatchList);
  EXPECT_EQ(watch.Verdict().RunStartDay, kFirstDay + 18);
}

TEST(DriftWatch, CrossingDayFollowsTheLineOfTheLastSevenTestDaysOverCalendarDays) {
  // Ten baseline days, then seven test days on the exact line
  // 100 + 2 (day - 30), with gaps between them: the line reaches 150 on
  // day 55, whatever the earlier days did.
  DriftWatch watch;
  Feed(watch, kAlternating, 0, 150, 0);
  for (std::int32_t day : {20, 23, 24, 26, 30, 31, 35}) watch.AddDay({day, 100 + 2.0 * (day - 30), 0, 150});
  const DriftVerdict verdict = watch.Verdict();
  ASSERT_TRUE(verdict.CrossingDay.has_value());
  EXPECT_NEAR(*verdict.CrossingDay, 55, 1e-9);

  // Toward the low limit, on a falling line.
  DriftWatch falling;
  Feed(falling, kAlternating, 60, 200, 0);
  for (std::int32_t day : {11, 12, 13, 15, 16, 17, 18}) falling.AddDay({day, 100 - 0.5 * (day - 18), 60, 200});
  ASSERT_TRUE(falling.Verdict().CrossingDay.has_value());
  EXPECT_FALSE(falling.Verdict().TowardHigh);
  EXPECT_NEAR(*falling.Verdict().CrossingDay, 18 + 40 / 0.5, 1e-9);

  // Fewer than seven days: the line over those there are.
  DriftWatch young;
  for (std::int32_t day : {0, 1, 3, 4, 5, 8}) young.AddDay({day, 100 + 2.0 * day, 0, 150});
  ASSERT_TRUE(young.Verdict().CrossingDay.has_value());
  EXPECT_NEAR(*young.Verdict().CrossingDay, 25, 1e-9);
}

TEST(DriftWatch, NoCrossingDayForALineFlatOrMovingAwayFromTheLimit) {
  const struct {
    const char* what;
    std::vector<double> after;
  } cases[] = {
      {"flat", {100, 100, 100, 100, 100, 100, 100}},
      {"falling, away from the nearer high limit", {101, 100.8, 100.6, 100.4, 100.2, 100, 99.8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DriftWatch watch;
    Feed(watch, Then(kAlternating, c.after), 0, 110);
    EXPECT_TRUE(watch.Verdict().TowardHigh);
    EXPECT_FALSE(watch.Verdict().CrossingDay.has_value());
  }
}

TEST(DriftWatch, ConstantBaselineListsAnyMoveTowardTheLimitAndNothingElse) {
  // Ten times 0.1 summed and divided by ten is not 0.1: the mean of a
  // constant baseline must be its value, or the channel would be listed
  // for staying where it is.
  DriftWatch watch;
  const std::vector<double> constant(30, 0.1);
  Feed(watch, constant, -10, 0.5);
  DriftVerdict verdict = watch.Verdict();
  EXPECT_EQ(verdict.Sigma, 0);
  EXPECT_EQ(verdict.Mean, 0.1);
  EXPECT_EQ(verdict.Ewma, 0.1);
  EXPECT_EQ(verdict.BandLow, 0.1);
  EXPECT_EQ(verdict.BandHigh, 0.1);
  EXPECT_FALSE(verdict.OnWatchList);

  DriftWatch away = watch;
  away.AddDay({kFirstDay + 30, 0.09, -10, 0.5});
  EXPECT_FALSE(away.Verdict().OnWatchList);

  watch.AddDay({kFirstDay + 30, 0.11, -10, 0.5});
  verdict = watch.Verdict();
  EXPECT_TRUE(verdict.OnWatchList);
  EXPECT_TRUE(verdict.TowardHigh);
  EXPECT_EQ(verdict.RunStartDay, kFirstDay + 30);
  EXPECT_TRUE(std::isfinite(verdict.Ewma) && std::isfinite(verdict.BandHigh));
}

TEST(DriftWatch, DayWithoutAFiniteValueChangesNothing) {
  DriftWatch plain, gappy;
  const std::vector<double> values = Then(kAlternating, {102, 103, 104});
  Feed(plain, values, 0, 110);
  Feed(gappy, values, 0, 110);
  gappy.AddDay({kFirstDay + 13, std::nan(""), 0, 110});
  gappy.AddDay({kFirstDay + 14, INFINITY, 0, 110});
  const DriftVerdict a = plain.Verdict(), b = gappy.Verdict();
  EXPECT_EQ(a.OnWatchList, b.OnWatchList);
  EXPECT_EQ(a.Ewma, b.Ewma);
  EXPECT_EQ(a.BandHigh, b.BandHigh);
  EXPECT_EQ(a.CrossingDay, b.CrossingDay);
}

TEST(ShewhartWatch, FlagsAValueBeyondThreeSigmaOnTheSideOfTheNearerLimit) {
  const double reach = 3 * kAlternatingSigma;  // about 2.66
  const struct {
    const char* what;
    std::vector<double> values;
    double low, high;
    bool flagged;
  } cases[] = {
      {"just beyond, toward the high limit", Then(kAlternating, {100.5 + reach + 0.01}), 0, 110, true},
      {"just within", Then(kAlternating, {100.5 + reach - 0.01}), 0, 110, false},
      {"beyond on the far side", Then(kAlternating, {95}), 0, 110, false},
      {"beyond, toward the low limit", Then(kAlternating, {95}), 90, 300, true},
      {"out of specification", Then(kAlternating, {111}), 0, 110, false},
      {"a fifth day makes a baseline that takes it in", {100, 100.5, 100, 100.5, 110}, 0, 111, true},
      {"four days make none", {100, 100.5, 100, 110}, 0, 111, false},
      {"constant baseline, any step toward the limit", Then(std::vector<double>(10, 0.1), {0.11}), -10, 0.5, true},
      {"constant baseline, staying", std::vector<double>(12, 0.1), -10, 0.5, false},
      // Halfway between the limits neither is nearer: the side is the one
      // the value has moved to from the mean.
      {"at the middle of the range, above the mean", Then(std::vector<double>(10, 98), {100}), 0, 200, true},
      {"at the middle of the range, below the mean", Then(std::vector<double>(10, 102), {100}), 0, 200, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShewhartWatch watch;
    for (std::size_t i = 0; i < c.values.size(); ++i)
      watch.AddDay({kFirstDay + static_cast<std::int32_t>(i), c.values[i], c.low, c.high});
    EXPECT_EQ(watch.Flagged(), c.flagged);
  }
}

TEST(DayNumber, CountsDaysFrom1970InTheProlepticGregorianCalendar) {
  const struct {
    const char* text;
    std::int32_t day;
  } cases[] = {
      {"1970-01-01", 0},        {"1969-12-31", -1},       {"2000-02-29", 11016},   {"2000-03-01", 11017},
      {"1900-02-28", -25509},   {"1900-03-01", -25508},   {"1600-02-29", -135081}, {"2024-12-31", 20088},
      {"2038-01-19", 24855},    {"0001-01-01", -719162},  {"0000-03-01", -719468}, {"0000-02-29", -719469},
      {"9999-12-31", 2932896},
  };
  for (const auto& c : cases) EXPECT_EQ(DayNumber(c.text), c.day) << c.text;
}

TEST(DayNumber, RefusesMalformedTextAndImpossibleDates) {
  for (const char* text : {"", "2024-1-01", "2024/01/01", "20240101", "2024-01-01 ", " 2024-01-01", "+202-01-01",
                           "2024-01-0a", "2024-13-01", "2024-00-10", "2024-01-00", "2024-01-32", "2024-02-30",
                           "2023-02-29", "1900-02-29", "2024-04-31", "2024-11-31"})
    EXPECT_FALSE(DayNumber(text).has_value()) << text;
}

}  // namespace
}  // namespace vorna

#endif  // _WIN32
