/*
 * Feeds a fixed list of stored reports one at a time. Next copies a report's stored fields and
 * fills in its crew, then reads its failures from the source store, and its boxes too when values
 * were kept. Rewind starts again at the first report.
 */
#include "history/history_copy.h"

#include <utility>

namespace vorna {

StoreFeed::StoreFeed(HistoryStore& from, std::vector<StoredReport> reports, std::string crewOfUnnamed)
    : from_(from), reports_(std::move(reports)), crewOfUnnamed_(std::move(crewOfUnnamed)) {}

void StoreFeed::Rewind() { next_ = 0; }

bool StoreFeed::Next(RecordedReport& report) {
  if (next_ == reports_.size()) return false;
  const StoredReport& stored = reports_[next_++];
  // The report is reset first so no field of the previous report survives, for example Boxes when
  // this report kept no values.
  report = RecordedReport();
  report.Crew = stored.Crew.empty() ? crewOfUnnamed_ : stored.Crew;
  report.File = stored.File;
  report.Hash = stored.Hash;
  report.TestName = stored.TestName;
  report.TestDate = stored.TestDate;
  report.Unit = stored.Unit;
  report.LimitLow = stored.LimitLow;
  report.LimitHigh = stored.LimitHigh;
  report.ValueScale = stored.ValueScale;
  report.DisplayLow = stored.DisplayLow;
  report.DisplayHigh = stored.DisplayHigh;
  report.BoxCount = stored.BoxCount;
  report.Values = stored.Values;
  report.Displayed = stored.Displayed;
  report.InSpec = stored.InSpec;
  report.ValuesKept = stored.ValuesKept;
  report.RecordedAt = stored.RecordedAt;
  try {
    report.Failures = from_.ReportFailures(stored.Id);
    if (stored.ValuesKept) report.Boxes = from_.ReportBoxes(stored.Id);
  } catch (const HistoryError&) {
    // This is set before rethrowing so the caller can tell a failed read of the source from other
    // failures.
    sourceFailed_ = true;
    throw;
  }
  return true;
}

}  // namespace vorna
