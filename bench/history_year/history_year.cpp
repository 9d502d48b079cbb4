// Fills a history with a simulated year of a crew of 25,000 boxes through
// the store's own recording interface: 12 tests a day for 365 days, four
// channels a box, every value kept, and a few hundred channels planted to
// drift toward a limit over the last weeks while still in specification.
// Prints the time each day's recording took, the file's size per value,
// and writes the planted channels to a file for bench/history_year_figures
// to look for in the watch list.
//
//   history_year HISTORY PLANTED [--days N] [--boxes N] [--first-box N]
//
// HISTORY is a file or a PostgreSQL URI. --first-box numbers the crew's
// boxes from N (default 1) and draws other values, so that the years of
// several crews are different reports.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "history/history_store.h"
#include "history/recording_checkpoint.h"

namespace vorna {

// The recording's checkpoint: the time the last report of a run was
// written, so that the commit's time can be told apart.
std::chrono::steady_clock::time_point lastReportWritten;
void ReportRecorded(std::size_t) { lastReportWritten = std::chrono::steady_clock::now(); }

}  // namespace vorna

namespace {

using namespace vorna;

// A small deterministic generator: splitmix64 and Box-Muller.
struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Normal() {
    const double u = Uniform() + 1e-300, v = Uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
  }
};

struct TestKind {
  const char* Name;
  const char* Unit;
  float LimitLow, LimitHigh, Level, Sigma;
};

// Twelve tests of the crew's day, each with limits and the level and
// spread of a good channel (6 sigma and more inside the limits).
const TestKind kTests[12] = {
    {"Channel gain matching", "%", -2.0f, 2.0f, 0.0f, 0.25f},
    {"Common mode rejection", "dB", 80.0f, 200.0f, 110.0f, 3.0f},
    {"Crossfeed isolation", "dB", 90.0f, 200.0f, 120.0f, 3.0f},
    {"DC offset", "uV", -50.0f, 50.0f, 0.0f, 5.0f},
    {"Distortion", "dB", -200.0f, -90.0f, -110.0f, 2.0f},
    {"Dynamic range", "dB", 110.0f, 200.0f, 125.0f, 2.0f},
    {"Geophone leakage", "MOhm", 1.0f, 1000.0f, 500.0f, 40.0f},
    {"Geophone pulse", "%", -20.0f, 20.0f, 0.0f, 2.0f},
    {"Geophone resistance", "Ohm", 820.0f, 980.0f, 900.0f, 8.0f},
    {"Ground noise", "uV", 0.0f, 100.0f, 30.0f, 5.0f},
    {"Pulse response", "%", -10.0f, 10.0f, 0.0f, 1.0f},
    {"System noise", "uV", 0.0f, 5.0f, 1.5f, 0.2f},
};

std::string TestDate(int dayOfYear) {
  // 2026, day 0 = 1 January.
  static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (dayOfYear >= kMonthDays[month]) dayOfYear -= kMonthDays[month++];
  const auto twoDigits = [](int number) { return std::string(number < 10 ? "0" : "") + std::to_string(number); };
  return twoDigits(dayOfYear + 1) + "-" + twoDigits(month + 1) + "-2026";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: history_year HISTORY PLANTED [--days N] [--boxes N] [--first-box N]\n";
    return 64;
  }
  int days = 365, boxCount = 25000, firstBox = 1;
  for (int index = 3; index + 1 < argc; index += 2) {
    if (std::string(argv[index]) == "--days") days = std::stoi(argv[index + 1]);
    if (std::string(argv[index]) == "--boxes") boxCount = std::stoi(argv[index + 1]);
    if (std::string(argv[index]) == "--first-box") firstBox = std::stoi(argv[index + 1]);
  }
  // Planted: every 83rd box, one channel of one test, drifting over the
  // last 25 days by 0.35 sigma a day toward the nearer limit from a level
  // 12 sigma inside it, so that it ends about 3 sigma inside.
  struct Planted {
    int Box, Test, Channel, Toward;  // Toward: +1 the high limit, -1 the low one
  };
  std::vector<Planted> planted;
  for (int box = 1; box <= boxCount; box += 83) {
    planted.push_back({box, box % 12, 1 + box % 4, (box / 83) % 2 == 0 ? 1 : -1});
  }
  const int driftDays = 25;
  std::ofstream plantedFile(argv[2]);
  for (const Planted& p : planted) {
    plantedFile << p.Box + firstBox - 1 << " " << kTests[p.Test].Name << "\t" << p.Channel << "\n";
  }

  std::unique_ptr<HistoryStore> store = OpenHistoryStore(argv[1], HistoryAccess::Record);
  Random random{20261213u + static_cast<std::uint64_t>(firstBox - 1)};
  std::vector<float> plantedOffset(static_cast<std::size_t>(boxCount + 1) * 12 * 4, 0.0f);
  double slowestDay = 0, totalSeconds = 0, commitSeconds = 0;
  for (int day = 0; day < days; ++day) {
    // Drift so far of each planted channel, in sigmas.
    for (const Planted& p : planted) {
      const TestKind& test = kTests[p.Test];
      const int driftDay = day - (days - driftDays);
      const double nearer = p.Toward > 0 ? test.LimitHigh : test.LimitLow;
      const double start = nearer - p.Toward * 12.0 * test.Sigma;
      const double level = start + p.Toward * 0.35 * test.Sigma * (driftDay > 0 ? driftDay : 0);
      plantedOffset[(static_cast<std::size_t>(p.Box) * 12 + static_cast<std::size_t>(p.Test)) * 4 +
                    static_cast<std::size_t>(p.Channel - 1)] = static_cast<float>(level - test.Level);
    }
    std::vector<RecordedReport> reports;
    for (int testIndex = 0; testIndex < 12; ++testIndex) {
      const TestKind& test = kTests[testIndex];
      RecordedReport report;
      report.File = "/crew/2026/" + std::to_string(day + 1) + "/" + test.Name + ".txt";
      report.Hash = (firstBox == 1 ? "" : std::to_string(firstBox) + ":") + std::to_string(day) + "/" +
                    std::to_string(testIndex);
      report.TestName = test.Name;
      report.TestDate = TestDate(day);
      report.Unit = test.Unit;
      report.LimitLow = test.LimitLow;
      report.LimitHigh = test.LimitHigh;
      report.ValueScale = 1;
      report.DisplayLow = test.LimitLow;
      report.DisplayHigh = test.LimitHigh;
      report.BoxCount = boxCount;
      report.Values = 4 * static_cast<std::int64_t>(boxCount);
      report.Boxes.resize(static_cast<std::size_t>(boxCount));
      for (int box = 1; box <= boxCount; ++box) {
        BoxValues& values = report.Boxes[static_cast<std::size_t>(box - 1)];
        values.BoxNumber = static_cast<float>(box + firstBox - 1);
        for (std::size_t channel = 0; channel < 4; ++channel) {
          const float offset =
              plantedOffset[(static_cast<std::size_t>(box) * 12 + static_cast<std::size_t>(testIndex)) * 4 + channel];
          // A value with the resolution a report writes (4 significant decimals).
          const double value = test.Level + offset + test.Sigma * random.Normal();
          values.Values[channel] = static_cast<float>(std::round(value * 10000) / 10000);
          if (values.Values[channel] < test.LimitLow || values.Values[channel] > test.LimitHigh) {
            report.Failures.push_back({values.BoxNumber, static_cast<std::int32_t>(channel + 1), values.Values[channel]});
          }
        }
      }
      report.InSpec = report.Values - static_cast<std::int64_t>(report.Failures.size());
      report.Displayed = report.Values;
      reports.push_back(std::move(report));
    }
    const auto start = std::chrono::steady_clock::now();
    store->RecordRun(reports, "2026-12-13T00:00:00Z");
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    commitSeconds += std::chrono::duration<double>(end - lastReportWritten).count();
    totalSeconds += seconds;
    if (seconds > slowestDay) slowestDay = seconds;
    if ((day + 1) % 73 == 0) {
      std::cerr << "day " << day + 1 << " of " << days << ": " << totalSeconds << " s recording so far\n";
    }
  }
  store.reset();
  struct stat status {};
  stat(argv[1], &status);
  const double values = 4.0 * boxCount * 12 * days;
  std::printf("history of %d days, 12 tests, %d boxes: %.0f values, %lld bytes, %.3f bytes per value\n", days,
              boxCount, values, static_cast<long long>(status.st_size), static_cast<double>(status.st_size) / values);
  std::printf("recording through the store: %.1f ms a day on average (commit %.1f ms), slowest day %.1f ms\n",
              1000 * totalSeconds / days, 1000 * commitSeconds / days, 1000 * slowestDay);
  std::printf("planted drifting channels: %zu\n", planted.size());
  return 0;
}
