#pragma once
// The history page: the crew's page over time, one HTML page (no scripts,
// nothing fetched) that reads at a glance over a year: the watch list
// first (the most urgent entries, each with a small chart of its recent
// days and its limit), the recurring and relapsed boxes, each test type's
// share of channels in specification day by day, and the boxes that failed
// on the most days.

#include <cstddef>
#include <string>
#include <vector>

#include "history/box_history.h"
#include "history/history_store.h"
#include "history/watch_list.h"

namespace vorna {

// One watch list entry with its recent days: values in the limits' units.
struct WatchTrend {
  std::vector<double> Values;
  double Limit = 0;
};

// One test type's share of channels in specification, by day.
struct ShareByDay {
  std::string TestName;
  std::vector<std::string> Dates;  // "DD-MM-YYYY"
  std::vector<double> Shares;      // 0..100
};

struct HistoryPage {
  std::string Title;
  std::vector<WatchEntry> Watch;        // the most urgent entries shown
  std::vector<WatchTrend> WatchTrends;  // one per entry of Watch
  std::size_t WatchTotal = 0;           // entries on the whole list
  std::vector<BoxTestLabel> Recurring;  // recurring and relapsed
  std::vector<ShareByDay> Shares;
  std::vector<FailingBoxSummary> MostDays;  // the boxes that failed on the most days, in that order
  std::vector<std::string> MostDaysCrews;   // one per box of MostDays: the crew of its latest failure
};

inline constexpr std::size_t kHistoryPageWatchEntries = 200;
inline constexpr std::size_t kHistoryPageMostDaysBoxes = 100;
inline constexpr std::size_t kHistoryPageTrendDays = 21;

// What the page shows of the history in `store` (the dated reports `query`
// asks for). Throws HistoryError.
HistoryPage ReadHistoryPage(HistoryStore& store, const ReportQuery& query);

std::string HistoryPageHtml(const HistoryPage& page);

}  // namespace vorna
