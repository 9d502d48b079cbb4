#pragma once
// The dated reports of a history in runs of one test and one day: the
// unit every answer about days works in. Of two reports of one test and
// one day, the one recorded later counts for the boxes it holds (a retest
// after a repair); within one report a box met twice counts by its last
// line.

#include <cstddef>
#include <string>
#include <vector>

#include "history/history_store.h"

namespace vorna {

// Reports [First, First + Count) of one test (test names compared without
// regard to ASCII case) and one day, in the order they were recorded.
struct TestDay {
  std::size_t First = 0;
  std::size_t Count = 0;
};

// `reports` (as DatedReports gives them) in runs of one test and one day.
std::vector<TestDay> TestDays(const std::vector<StoredReport>& reports);

// Sorts `reports` in the order DatedReports gives: by test name with ASCII
// upper case folded to lower (then byte by byte), day, and order of recording.
void SortDatedReports(std::vector<StoredReport>& reports);

// Whether two test names name one test: equal without regard to ASCII case.
bool SameTest(const std::string& one, const std::string& other);

}  // namespace vorna
