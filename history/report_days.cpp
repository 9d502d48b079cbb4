#include "history/report_days.h"

namespace vorna {

bool SameTest(const std::string& one, const std::string& other) {
  if (one.size() != other.size()) return false;
  for (std::size_t index = 0; index < one.size(); ++index) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(one[index]) != fold(other[index])) return false;
  }
  return true;
}

std::vector<TestDay> TestDays(const std::vector<StoredReport>& reports) {
  std::vector<TestDay> days;
  for (std::size_t index = 0; index < reports.size(); ++index) {
    if (!days.empty()) {
      const StoredReport& first = reports[days.back().First];
      if (first.Day == reports[index].Day && SameTest(first.TestName, reports[index].TestName)) {
        ++days.back().Count;
        continue;
      }
    }
    days.push_back({index, 1});
  }
  return days;
}

}  // namespace vorna
