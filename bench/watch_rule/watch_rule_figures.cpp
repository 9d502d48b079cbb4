// The watch list's rule on made-up channels, beside the plain 3-sigma rule
// of an individuals chart: how many stable channels it lists by mistake,
// and how many drifting ones it lists in time. Every channel's values come
// from one fixed seed, so the figures are the same on every run.
//
//   watch_rule_figures          prints the figures; exit status 1 when the
//                               watch list misses its two targets

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "history/drift_watch.h"

namespace {

constexpr int kChannels = 10000;
constexpr std::uint64_t kSeed = 0x5eed2025f00dULL;
constexpr double kLow = 800, kHigh = 1200, kSigma = 5;
constexpr double kInside = 6;       // the level: this many sigma inside the nearer limit
constexpr int kStableDays = 40;
constexpr int kDriftFrom = 10;      // stable days before the drift
constexpr double kDriftPerDay = 0.25;  // sigma a day toward the nearer limit
constexpr int kLastDriftDay = 80;   // by then every drifting channel has failed
constexpr int kLeadDays = 3;
constexpr double kMostFalseShare = 0.005, kFewestWarnedShare = 0.95;

// splitmix64: a 64-bit state stepped by a constant and mixed.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform in (0, 1].
  double Uniform() { return static_cast<double>((Next() >> 11) + 1) * 0x1p-53; }
  // Standard normal by Box-Muller (the cosine half).
  double Normal() {
    const double radius = std::sqrt(-2 * std::log(Uniform()));
    return radius * std::cos(6.283185307179586 * Uniform());
  }

 private:
  std::uint64_t state_;
};

// Channel i sits near the high limit when even, near the low one when odd.
struct Channel {
  double Level, Toward;  // Toward: +1 up to the high limit, -1 down to the low one
};
Channel ChannelNumber(int i) {
  return i % 2 == 0 ? Channel{kHigh - kInside * kSigma, +1} : Channel{kLow + kInside * kSigma, -1};
}

vorna::ChannelDay Day(std::int32_t first, int index, double value) {
  return {first + index, value, kLow, kHigh};
}

struct Shares {
  double Ewma = 0, Shewhart = 0;
};

// Stable channels: the share on the list on their last day.
Shares StableFigures(std::int32_t first, Generator& random) {
  int ewma = 0, shewhart = 0;
  for (int i = 0; i < kChannels; ++i) {
    const Channel channel = ChannelNumber(i);
    vorna::DriftWatch watch;
    vorna::ShewhartWatch plain;
    for (int d = 0; d < kStableDays; ++d) {
      const vorna::ChannelDay day = Day(first, d, channel.Level + kSigma * random.Normal());
      watch.AddDay(day);
      plain.AddDay(day);
    }
    ewma += watch.Verdict().OnWatchList;
    shewhart += plain.Flagged();
  }
  return {static_cast<double>(ewma) / kChannels, static_cast<double>(shewhart) / kChannels};
}

// Drifting channels: the share first listed at least kLeadDays days before
// their first failing day (the first value out of specification), and the
// share on the list on that day itself, kLeadDays days before failing.
struct DriftFigures {
  Shares Warned, ListedThen;
  double MedianLeadEwma = 0, MedianLeadShewhart = 0;  // days from first listing to failing
};

double Median(std::vector<int> values) {
  if (values.empty()) return 0;
  const auto half = values.begin() + values.size() / 2;
  std::nth_element(values.begin(), half, values.end());
  return *half;
}

DriftFigures DriftingFigures(std::int32_t first, Generator& random) {
  int ewma = 0, shewhart = 0, ewmaThen = 0, shewhartThen = 0;
  std::vector<int> leadsEwma, leadsShewhart;
  for (int i = 0; i < kChannels; ++i) {
    const Channel channel = ChannelNumber(i);
    vorna::DriftWatch watch;
    vorna::ShewhartWatch plain;
    int listedEwma = -1, listedShewhart = -1, failing = -1;
    bool onEwma[kLastDriftDay] = {}, onShewhart[kLastDriftDay] = {};
    for (int d = 0; d < kLastDriftDay && failing < 0; ++d) {
      const double drift = d < kDriftFrom ? 0 : (d + 1 - kDriftFrom) * kDriftPerDay;
      const double value = channel.Level + kSigma * (channel.Toward * drift + random.Normal());
      const vorna::ChannelDay day = Day(first, d, value);
      watch.AddDay(day);
      plain.AddDay(day);
      if (value < kLow || value > kHigh) failing = d;
      onEwma[d] = watch.Verdict().OnWatchList;
      onShewhart[d] = plain.Flagged();
      if (listedEwma < 0 && onEwma[d]) listedEwma = d;
      if (listedShewhart < 0 && onShewhart[d]) listedShewhart = d;
    }
    if (failing < kLeadDays) continue;  // failed too soon or never: not warned in time either
    ewmaThen += onEwma[failing - kLeadDays];
    shewhartThen += onShewhart[failing - kLeadDays];
    if (listedEwma >= 0) {
      leadsEwma.push_back(failing - listedEwma);
      ewma += failing - listedEwma >= kLeadDays;
    }
    if (listedShewhart >= 0) {
      leadsShewhart.push_back(failing - listedShewhart);
      shewhart += failing - listedShewhart >= kLeadDays;
    }
  }
  return {{static_cast<double>(ewma) / kChannels, static_cast<double>(shewhart) / kChannels},
          {static_cast<double>(ewmaThen) / kChannels, static_cast<double>(shewhartThen) / kChannels},
          Median(leadsEwma), Median(leadsShewhart)};
}

}  // namespace

int main() {
  const std::int32_t first = *vorna::DayNumber("2025-03-03");
  Generator random(kSeed);
  const Shares stable = StableFigures(first, random);
  const DriftFigures drift = DriftingFigures(first, random);

  std::printf("%d channels a case, limits %g..%g, sigma %g, level %g sigma inside the nearer limit\n",
              kChannels, kLow, kHigh, kSigma, kInside);
  std::printf("watch list: EWMA lambda %g, band %g sigma of the EWMA widened for the baseline\n",
              vorna::DriftWatch::kLambda, vorna::DriftWatch::kWidth);
  std::printf("%-58s %8s %8s %s\n", "", "EWMA", "3-sigma", "target (EWMA)");
  std::printf("%-58s %7.2f%% %7.2f%% at most %.1f%%\n", "stable 40 days: on the list on day 40",
              100 * stable.Ewma, 100 * stable.Shewhart, 100 * kMostFalseShare);
  std::printf("%-58s %7.2f%% %7.2f%% at least %.0f%%\n",
              "drift 0.25 sigma/day from day 11: listed >= 3 days early", 100 * drift.Warned.Ewma,
              100 * drift.Warned.Shewhart, 100 * kFewestWarnedShare);
  std::printf("%-58s %7.2f%% %7.2f%%\n", "drift: on the list 3 days before the first failing day",
              100 * drift.ListedThen.Ewma, 100 * drift.ListedThen.Shewhart);
  std::printf("%-58s %8g %8g\n", "drift: median days from first listing to first failing", drift.MedianLeadEwma,
              drift.MedianLeadShewhart);
  const bool met = stable.Ewma <= kMostFalseShare && drift.Warned.Ewma >= kFewestWarnedShare;
  std::printf("watch list targets %s\n", met ? "met" : "MISSED");
  return met ? 0 : 1;
}
