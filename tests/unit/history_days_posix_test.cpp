#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/drift_watch.h"
#include "history/recurrence.h"
#include "history/report_days.h"
#include "history/watch_list.h"

namespace vorna {
namespace {

// Each label from the test days (F failed, P passed), the latest last.
TEST(RecurrenceLabel, ComesFromTheLatestTwoTestDaysAndWhatCameBefore) {
  struct Case {
    const char* Days;
    std::optional<RecurrenceLabel> Label;
  };
  const Case cases[] = {
      {"", std::nullopt},        {"P", std::nullopt},
      {"F", RecurrenceLabel::New},       {"PPF", RecurrenceLabel::New},
      {"FF", RecurrenceLabel::Recurring}, {"PFF", RecurrenceLabel::Recurring},
      {"FPF", RecurrenceLabel::Relapsed}, {"FPPF", RecurrenceLabel::Relapsed},
      {"FP", RecurrenceLabel::Fixed},     {"PPFP", RecurrenceLabel::Fixed},
      {"FPP", std::nullopt},     {"PPP", std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<bool> failed;
    for (const char* day = c.Days; *day != '\0'; ++day) failed.push_back(*day == 'F');
    EXPECT_EQ(RecurrenceLabelOf(failed), c.Label) << c.Days;
  }
}

// The day number of a date and the date of a day number agree, across
// month ends, leap days and centuries.
TEST(DateOfDayNumber, IsTheDateDayNumberCounted) {
  for (const std::string day : {"1970-01-01", "2000-02-29", "2026-12-31", "2027-01-01", "1900-03-01", "2100-02-28"}) {
    const std::optional<std::int32_t> number = DayNumber(day);
    ASSERT_TRUE(number.has_value()) << day;
    EXPECT_EQ(DateOfDayNumber(*number), day.substr(8, 2) + "-" + day.substr(5, 2) + "-" + day.substr(0, 4));
  }
  EXPECT_EQ(DateOfDayNumber(-1), "31-12-1969");
}

// Reports as the store gives them, grouped by test (any case) and day.
TEST(TestDays, GroupsOneTestsReportsOfOneDay) {
  std::vector<StoredReport> reports(5);
  const char* const tests[] = {"Geophone leakage", "geophone LEAKAGE", "Geophone leakage", "Geophone resistance",
                               "Geophone resistance"};
  const char* const days[] = {"2026-02-01", "2026-02-01", "2026-02-02", "2026-02-02", "2026-02-02"};
  for (std::size_t index = 0; index < reports.size(); ++index) {
    reports[index].TestName = tests[index];
    reports[index].Day = days[index];
  }
  const std::vector<TestDay> groups = TestDays(reports);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ((std::vector<std::size_t>{groups[0].First, groups[0].Count, groups[1].First, groups[1].Count,
                                      groups[2].First, groups[2].Count}),
            (std::vector<std::size_t>{0, 2, 2, 1, 3, 2}));
}

}  // namespace
}  // namespace vorna
