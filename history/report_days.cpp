/*
 * Sorts stored reports by case-folded test name, day and id, then cuts the sorted list into runs
 * of one test and one day. TestDays joins only neighbouring reports, so its input must already be
 * in that order.
 */
#include "history/report_days.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace vorna {
namespace {

char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void SortDatedReports(std::vector<StoredReport>& reports) {
  // Folds each name once here rather than inside every comparison.
  std::vector<std::string> folded(reports.size());
  for (std::size_t index = 0; index < reports.size(); ++index) {
    folded[index] = reports[index].TestName;
    for (char& c : folded[index]) c = FoldedAscii(c);
  }
  // Sorts indices rather than the reports, so each report is moved only once.
  std::vector<std::size_t> order(reports.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // std::string compares bytes as unsigned, as the "C" collation does.
  std::sort(order.begin(), order.end(), [&](std::size_t one, std::size_t other) {
    // "Load" and "LOAD" on one day fold to equal names, so they fall back to ordering by Id.
    return std::tie(folded[one], reports[one].Day, reports[one].Id) <
           std::tie(folded[other], reports[other].Day, reports[other].Id);
  });
  std::vector<StoredReport> sorted;
  sorted.reserve(reports.size());
  for (const std::size_t index : order) sorted.push_back(std::move(reports[index]));
  reports = std::move(sorted);
}

bool SameTest(const std::string& one, const std::string& other) {
  // Only A to Z are folded, so every other byte, including non-ASCII ones, must match exactly.
  if (one.size() != other.size()) return false;
  for (std::size_t index = 0; index < one.size(); ++index) {
    if (FoldedAscii(one[index]) != FoldedAscii(other[index])) return false;
  }
  return true;
}

std::vector<TestDay> TestDays(const std::vector<StoredReport>& reports) {
  std::vector<TestDay> days;
  for (std::size_t index = 0; index < reports.size(); ++index) {
    if (!days.empty()) {
      // Checks against the run's first report, which matches every report already in the run.
      const StoredReport& first = reports[days.back().First];
      if (first.Day == reports[index].Day && SameTest(first.TestName, reports[index].TestName)) {
        ++days.back().Count;
        continue;
      }
    }
    // An empty input yields no days.
    days.push_back({index, 1});
  }
  return days;
}

}  // namespace vorna
