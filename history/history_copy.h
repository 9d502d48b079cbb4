#pragma once
// One history's reports recorded into another: a crew's file pushed into
// the office's server.

#include <string>
#include <vector>

#include "history/history_store.h"

namespace vorna {

// The reports `reports` of store `from` (as AllReports gives them) as a
// feed for another store's Record, each read when it is asked for, with its
// hash, time of recording, failures and values as `from` keeps them. A
// report that carries no crew gets `crewOfUnnamed`. Next throws HistoryError
// when `from` cannot be read; SourceFailed() tells that apart afterwards.
class StoreFeed : public ReportFeed {
 public:
  StoreFeed(HistoryStore& from, std::vector<StoredReport> reports, std::string crewOfUnnamed);
  void Rewind() override;
  bool Next(RecordedReport& report) override;
  bool SourceFailed() const { return sourceFailed_; }

 private:
  HistoryStore& from_;
  std::vector<StoredReport> reports_;
  std::string crewOfUnnamed_;
  std::size_t next_ = 0;
  bool sourceFailed_ = false;
};

}  // namespace vorna
