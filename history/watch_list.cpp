/*
 * Builds the watch list by replaying a store's dated reports one test day at a time. For each box
 * it keeps one DriftWatch per channel and the box's latest values, limits, day and crew. The
 * watches for a test are collected into entries and dropped as soon as that test's last day has
 * been fed in. The finished list is sorted by crossing day.
 */
#include "history/watch_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "history/report_days.h"

namespace vorna {
namespace {

// One box of the test at hand: a rule per channel and its latest day.
struct BoxWatch {
  float Box = 0;
  std::array<DriftWatch, 4> Channels;
  // The values are unscaled, as read. The limits come from the report of the box's latest day.
  std::array<float, 4> LatestValues{};
  std::array<float, 4> LatestLow{}, LatestHigh{};
  std::int32_t LatestDay = 0;
  // This points into the `reports` vector owned by WatchList, so it is valid only while that call
  // runs. It is always set before verdicts are taken, because boxes are only created in the day
  // loop.
  const std::string* LatestCrew = nullptr;
};

// A box number as a key: 0 and -0 are one box.
std::uint32_t BoxKey(float box) {
  if (box == 0) box = 0;
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof box);
  __builtin_memcpy(&bits, &box, sizeof bits);
  return bits;
}

void TakeVerdicts(const std::string& testName, const std::string& unit,
                  const std::unordered_map<std::uint32_t, BoxWatch>& boxes, std::vector<WatchEntry>& list) {
  for (const auto& [key, box] : boxes) {
    for (std::size_t channel = 0; channel < 4; ++channel) {
      // Each channel's DriftWatch decides whether it goes on the list. Channels that do not are
      // skipped.
      const DriftVerdict verdict = box.Channels[channel].Verdict();
      if (!verdict.OnWatchList) continue;
      WatchEntry entry;
      entry.Box = box.Box;
      entry.TestName = testName;
      entry.Unit = unit;
      entry.Channel = static_cast<std::int32_t>(channel + 1);
      entry.Crew = *box.LatestCrew;
      entry.LatestDate = DateOfDayNumber(box.LatestDay);
      entry.LatestValue = box.LatestValues[channel];
      entry.TowardHigh = verdict.TowardHigh;
      // The limit reported is the one the verdict says the values move toward.
      entry.Limit = verdict.TowardHigh ? box.LatestHigh[channel] : box.LatestLow[channel];
      entry.SinceDate = DateOfDayNumber(verdict.RunStartDay);
      // A fractional crossing day is floored to its calendar day; for example, 19000.7 becomes day
      // 19000.
      if (verdict.CrossingDay) entry.CrossingDate = DateOfDayNumber(static_cast<std::int64_t>(std::floor(*verdict.CrossingDay)));
      entry.Verdict = verdict;
      list.push_back(std::move(entry));
    }
  }
}

}  // namespace

std::string DateOfDayNumber(std::int64_t day) {
  // Civil date from a day count since 1970-01-01 (proleptic Gregorian).
  const std::int64_t shifted = day + 719468;
  // Days are grouped into 400-year eras of 146097 days. Worked example: day 0 gives shifted
  // 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306, monthIndex 10, day 1, month 1
  // and year 1970, so the result is "01-01-1970".
  const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const std::int64_t dayOfEra = shifted - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t dayOfMonth = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  const auto twoDigits = [](std::int64_t number) {
    return std::string(number < 10 ? "0" : "") + std::to_string(number);
  };
  std::string yearText = std::to_string(year);
  // Years shorter than 4 digits are zero-padded on the left.
  yearText.insert(0, yearText.size() < 4 ? 4 - yearText.size() : 0, '0');
  return twoDigits(dayOfMonth) + "-" + twoDigits(month) + "-" + yearText;
}

std::vector<WatchEntry> WatchList(HistoryStore& store, const ReportQuery& query) {
  std::vector<WatchEntry> list;
  const std::vector<StoredReport> reports = store.DatedReports(query);
  const std::vector<TestDay> testDays = TestDays(reports);
  std::unordered_map<std::uint32_t, BoxWatch> boxes;
  // Holds one day's boxes keyed by BoxKey, each with the report it came from. It is cleared for
  // every day.
  std::unordered_map<std::uint32_t, std::pair<BoxValues, const StoredReport*>> today;
  for (std::size_t dayIndex = 0; dayIndex < testDays.size(); ++dayIndex) {
    const TestDay& testDay = testDays[dayIndex];
    const StoredReport& first = reports[testDay.First];
    const std::optional<std::int32_t> dayNumber = DayNumber(first.Day);
    // The day's boxes: a later report, and a later line, counts.
    today.clear();
    // If the first report's day cannot be turned into a day number, the day adds nothing. The
    // end-of-test check below still runs.
    for (std::size_t index = testDay.First; index < testDay.First + testDay.Count && dayNumber; ++index) {
      if (!reports[index].ValuesKept) continue;
      for (const BoxValues& box : store.ReportBoxes(reports[index].Id)) {
        // Plain assignment means a later report, or a later line within the same report, replaces
        // an earlier entry for the same box.
        today[BoxKey(box.BoxNumber)] = {box, &reports[index]};
      }
    }
    for (const auto& [key, entry] : today) {
      const auto& [values, report] = entry;
      BoxWatch& watch = boxes[key];
      watch.Box = values.BoxNumber;
      watch.LatestDay = *dayNumber;
      watch.LatestCrew = &report->Crew;
      for (std::size_t channel = 0; channel < 4; ++channel) {
        // The value is scaled in double by the report's ValueScale before it is fed to the rule
        // together with the report's limits.
        const double scaled = static_cast<double>(values.Values[channel]) * static_cast<double>(report->ValueScale);
        watch.Channels[channel].AddDay({*dayNumber, scaled, report->LimitLow, report->LimitHigh});
        watch.LatestValues[channel] = values.Values[channel];
        watch.LatestLow[channel] = report->LimitLow;
        watch.LatestHigh[channel] = report->LimitHigh;
      }
    }
    // A test ends when there is no next day, or when the next day's first report belongs to
    // another test. Clearing the boxes there limits memory to the boxes of one test.
    const bool lastOfTest = dayIndex + 1 == testDays.size() ||
                            !SameTest(reports[testDays[dayIndex + 1].First].TestName, first.TestName);
    if (lastOfTest) {
      TakeVerdicts(first.TestName, first.Unit, boxes, list);
      boxes.clear();
    }
  }
  std::sort(list.begin(), list.end(), [](const WatchEntry& a, const WatchEntry& b) {
    // Entries with no crossing day get this huge key, so they sort after every real crossing day.
    // Ties are broken by box, then test name, then channel.
    const double noCrossing = 1e300;
    const double aDay = a.Verdict.CrossingDay.value_or(noCrossing);
    const double bDay = b.Verdict.CrossingDay.value_or(noCrossing);
    if (aDay != bDay) return aDay < bDay;
    if (a.Box != b.Box) return a.Box < b.Box;
    if (a.TestName != b.TestName) return a.TestName < b.TestName;
    return a.Channel < b.Channel;
  });
  return list;
}

}  // namespace vorna
