#pragma once
// The watch list: channels still in specification on their latest day
// whose values move toward a limit, the most urgent first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/drift_watch.h"
#include "history/history_store.h"

namespace vorna {

struct WatchEntry {
  float Box = 0;
  std::string TestName, Unit;
  std::int32_t Channel = 0;            // 1..4
  std::string Crew;                    // of its latest day's report: a box moves between crews
  std::string LatestDate;              // "DD-MM-YYYY" of its latest day
  float LatestValue = 0;               // as read (unscaled)
  bool TowardHigh = false;             // the limit it moves toward: the high one, else the low one
  float Limit = 0;                     // that limit, on the latest day
  std::string SinceDate;               // first day of its current run of days on the list
  std::optional<std::string> CrossingDate;  // when the line over its last 7 days reaches the limit
  DriftVerdict Verdict;                // the rule's figures, in the limits' units
};

// The watch list of the dated reports of `query` (reports that kept
// failures only are left out), by crossing day (none last), then box,
// test and channel. Memory grows with the boxes of one test, not with the
// days. Throws HistoryError.
std::vector<WatchEntry> WatchList(HistoryStore& store, const ReportQuery& query);

// "DD-MM-YYYY" of calendar day number `day` (DayNumber's count).
std::string DateOfDayNumber(std::int64_t day);

}  // namespace vorna
