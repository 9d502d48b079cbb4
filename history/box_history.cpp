/*
 * Reads a box's results from stored reports, day by day and grouped by test, and labels how its
 * failures recur. Both functions take the dated reports of a query and split them into test days
 * with TestDays. For each day they take the box from the latest report that holds it.
 * ReadBoxHistory keeps that day's values and failing channels. RecurrenceLabels keeps only whether
 * each box failed, and emits a label per box and test wherever RecurrenceLabelOf gives one.
 */
#include "history/box_history.h"

#include <unordered_set>

#include "history/report_days.h"
#include "testfile/channel_statistics.h"

namespace vorna {
namespace {

SpecLimits LimitsOf(const StoredReport& report) {
  return {report.LimitLow, report.LimitHigh, report.ValueScale};
}

BoxDay DayOf(const StoredReport& report) {
  BoxDay day;
  day.TestDate = report.TestDate;
  day.Day = report.Day;
  day.File = report.File;
  day.Unit = report.Unit;
  day.Crew = report.Crew;
  day.LimitLow = report.LimitLow;
  day.LimitHigh = report.LimitHigh;
  day.ValueScale = report.ValueScale;
  return day;
}

// The box in `report`, when the report holds it.
std::optional<BoxDay> BoxIn(HistoryStore& store, const StoredReport& report, float box) {
  BoxDay day = DayOf(report);
  // With kept values, all four channels are read and each is marked failing by the report's own
  // limits. Otherwise only the failures recorded for this box on channels 1 to 4 are filled in.
  if (report.ValuesKept) {
    const std::optional<std::array<float, 4>> values = store.BoxValuesIn(report.Id, box);
    if (!values) return std::nullopt;
    for (std::size_t channel = 0; channel < 4; ++channel) {
      day.Values[channel] = (*values)[channel];
      if (IsOutOfSpecification((*values)[channel], LimitsOf(report))) day.FailingChannels |= 1u << channel;
    }
    return day;
  }
  bool listed = false;
  for (const RecordedFailure& failure : store.ReportFailures(report.Id)) {
    if (failure.Box != box || failure.Channel < 1 || failure.Channel > 4) continue;
    listed = true;
    day.Values[static_cast<std::size_t>(failure.Channel - 1)] = failure.Value;
    // Channel 2 sets bit 1, so failures on channels 1 and 3 give FailingChannels 5.
    day.FailingChannels |= 1u << (failure.Channel - 1);
  }
  if (!listed) return std::nullopt;
  return day;
}

}  // namespace

BoxHistory ReadBoxHistory(HistoryStore& store, float box, const ReportQuery& query) {
  BoxHistory history;
  history.Box = box;
  const std::vector<StoredReport> reports = store.DatedReports(query);
  for (const TestDay& testDay : TestDays(reports)) {
    // The report recorded last that day that holds the box.
    std::optional<BoxDay> day;
    // Walks the day's reports from First + Count - 1 down to First and stops at the first one that
    // holds the box.
    for (std::size_t index = testDay.First + testDay.Count; index-- > testDay.First && !day;) {
      day = BoxIn(store, reports[index], box);
    }
    if (!day) continue;
    const std::string& testName = reports[testDay.First].TestName;
    // A group ends when the day's test differs from the last group's, so a test that returns after
    // another starts a new group.
    if (history.Tests.empty() || !SameTest(history.Tests.back().TestName, testName)) {
      history.Tests.push_back({testName, {}, std::nullopt});
    }
    history.Tests.back().Days.push_back(std::move(*day));
  }
  for (BoxTestDays& test : history.Tests) {
    std::vector<bool> failed;
    for (const BoxDay& day : test.Days) failed.push_back(day.FailingChannels != 0);
    test.Label = RecurrenceLabelOf(failed);
  }
  return history;
}

std::vector<BoxTestLabel> RecurrenceLabels(HistoryStore& store, const ReportQuery& query,
                                           const std::vector<float>& boxes) {
  std::vector<BoxTestLabel> labels;
  const std::vector<StoredReport> reports = store.DatedReports(query);
  const std::vector<TestDay> testDays = TestDays(reports);
  // Each box's test days in the test at hand: true when it failed.
  std::vector<std::vector<bool>> failed(boxes.size());
  const auto finishTest = [&](const std::string& testName) {
    for (std::size_t index = 0; index < boxes.size(); ++index) {
      if (const std::optional<RecurrenceLabel> label = RecurrenceLabelOf(failed[index])) {
        labels.push_back({boxes[index], testName, *label});
      }
      failed[index].clear();
    }
  };
  for (std::size_t dayIndex = 0; dayIndex < testDays.size(); ++dayIndex) {
    const TestDay& testDay = testDays[dayIndex];
    std::vector<bool> decided(boxes.size(), false);
    // Reports are read latest first, and decided marks a box once a report has settled it for the
    // day, so earlier reports add no second entry.
    for (std::size_t index = testDay.First + testDay.Count; index-- > testDay.First;) {
      const StoredReport& report = reports[index];
      std::unordered_set<float> failing;
      for (const RecordedFailure& failure : store.ReportFailures(report.Id)) failing.insert(failure.Box);
      // A report without kept values holds no box, so only its recorded failures can place a box
      // in the day.
      const std::vector<bool> holds = report.ValuesKept ? store.HoldsBoxes(report.Id, boxes)
                                                        : std::vector<bool>(boxes.size(), false);
      for (std::size_t box = 0; box < boxes.size(); ++box) {
        if (decided[box]) continue;
        const bool listed = failing.count(boxes[box]) != 0;
        if (!holds[box] && !listed) continue;
        decided[box] = true;
        failed[box].push_back(listed);
      }
    }
    // A test's labels are emitted at its last day, before the next test's days start filling the
    // cleared lists.
    const bool lastOfTest = dayIndex + 1 == testDays.size() ||
                            !SameTest(reports[testDays[dayIndex + 1].First].TestName, reports[testDay.First].TestName);
    if (lastOfTest) finishTest(reports[testDay.First].TestName);
  }
  return labels;
}

}  // namespace vorna
