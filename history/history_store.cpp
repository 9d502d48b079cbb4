/*
 * Opens a history store chosen by the form of its location, and records a vector of reports
 * through the one-at-a-time feed that stores read.
 */
#include "history/history_store.h"

#include "history/history_location.h"
#include "history/server_history_store.h"
#include "history/sqlite_history_store.h"

namespace vorna {
namespace {

class VectorFeed : public ReportFeed {
 public:
  explicit VectorFeed(const std::vector<RecordedReport>& reports) : reports_(reports) {}
  // Rewinding lets a store that retries a transaction replay every report from the first.
  void Rewind() override { next_ = 0; }
  bool Next(RecordedReport& report) override {
    if (next_ == reports_.size()) return false;
    report = reports_[next_++];
    return true;
  }

 private:
  // Refers to the caller's vector, which RecordRun keeps alive for the whole Record call.
  const std::vector<RecordedReport>& reports_;
  std::size_t next_ = 0;
};

}  // namespace

std::size_t HistoryStore::RecordRun(const std::vector<RecordedReport>& reports, const std::string& recordedAt) {
  VectorFeed feed(reports);
  return Record(feed, recordedAt);
}

std::unique_ptr<HistoryStore> OpenHistoryStore(const std::string& location, HistoryAccess access) {
  if (IsServerLocation(location)) return OpenServerHistoryStore(location, access);
  return OpenSqliteHistoryStore(location, access);
}

}  // namespace vorna
