#pragma once
// The history of recorded reports behind one small interface: record a
// run's analysed reports with every box's values, read back the reports,
// their boxes and failures. A crew holds it in a SQLite file
// (sqlite_history_store.cpp); the office holds many crews' histories in one
// PostgreSQL database (postgres_history_store_posix.cpp). What the answers
// mean (days, retests, trends) is worked out above it, the same for every
// store, and every store gives the same answers byte for byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "testfile/record_pass.h"

namespace vorna {

// One failing channel of a recorded report.
struct RecordedFailure {
  float Box = 0;
  std::int32_t Channel = 0;
  float Value = 0;
};

// An analysed report as the history keeps it. Texts are UTF-8.
struct RecordedReport {
  std::string Crew;      // the crew that recorded it; empty when not known
  std::string File;
  std::string Hash;      // of the report's bytes: the same bytes are recorded once
  std::string TestName;
  std::string TestDate;  // "DD-MM-YYYY", or empty
  std::string Unit;
  float LimitLow = 0, LimitHigh = 0, ValueScale = 0, DisplayLow = 0, DisplayHigh = 0;
  std::int64_t BoxCount = 0, Values = 0, Displayed = 0, InSpec = 0;
  std::vector<RecordedFailure> Failures;  // in file order
  std::vector<BoxValues> Boxes;           // every record line's box, in file order
  // False for a report of a history that kept failures only: Boxes is
  // empty and its boxes that did not fail are unknown.
  bool ValuesKept = true;
  std::string RecordedAt;  // when it was first recorded; empty: the run's time
};

// A recorded report as the history gives it back.
struct StoredReport {
  std::int64_t Id = 0;   // increases with the order of recording
  std::string Crew;      // empty when not known
  std::string File, Hash, TestName, TestDate, Unit, RecordedAt;
  std::string Day;       // "YYYY-MM-DD" of TestDate, empty when it has none
  float LimitLow = 0, LimitHigh = 0, ValueScale = 0, DisplayLow = 0, DisplayHigh = 0;
  std::int64_t BoxCount = 0, Values = 0, Displayed = 0, InSpec = 0;
  // False for a report recorded by a history that kept failures only: its
  // boxes that did not fail are unknown.
  bool ValuesKept = true;
};

// Which reports to read; an empty field asks for all.
struct ReportQuery {
  std::string TestName;  // compared without regard to ASCII case
  std::string SinceDay;  // "YYYY-MM-DD": reports of that day or later
  std::string Crew;      // reports of this crew only
};

// Which failures to read; an empty field asks for all.
struct FailureQuery {
  std::optional<float> Box;
  std::string TestName;  // compared without regard to ASCII case
  std::string SinceDay;  // "YYYY-MM-DD": reports of that day or later (undated ones are left out)
  std::string Crew;      // reports of this crew only
};

// One stored failing channel with its report's identity.
struct StoredFailure {
  float Box = 0;
  std::string TestDate;  // as recorded
  std::string Day;       // "YYYY-MM-DD", empty when the report has no date
  std::string TestName;
  std::string File;
  std::string Unit;
  std::string Hash;      // of its report
  std::string Crew;      // of its report; empty when not known
  std::int32_t Channel = 0;
  float Value = 0;
};

// A box with failures: on how many dates it failed (an undated report adds
// none) and its first and last failing date.
struct FailingBoxSummary {
  float Box = 0;
  int FailingDays = 0;
  std::string FirstDate, LastDate;  // "DD-MM-YYYY", empty when none
};

// A store that cannot be opened, read or written; what() says why in words
// for the user.
class HistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reports of one recording, handed over one at a time so that a run
// as large as a whole history is never held at once.
class ReportFeed {
 public:
  virtual ~ReportFeed() = default;
  // Back before the first report.
  virtual void Rewind() = 0;
  // The next report into `report`; false after the last. Throws
  // HistoryError when its source cannot be read.
  virtual bool Next(RecordedReport& report) = 0;
};

class HistoryStore {
 public:
  virtual ~HistoryStore() = default;

  // Records the reports of `feed` as one transaction, with `recordedAt`
  // (ISO 8601, UTC) as the time of recording of those that carry none. A
  // report whose Hash is stored already is skipped, however many recorders
  // store it at once. A store may rewind the feed and start over (a server
  // asks to retry a transaction that met another's). Returns how many were
  // added. Throws HistoryError, and then nothing of the run is kept.
  virtual std::size_t Record(ReportFeed& feed, const std::string& recordedAt) = 0;

  // Record over the reports of `reports` in their order.
  std::size_t RecordRun(const std::vector<RecordedReport>& reports, const std::string& recordedAt);

  // Every report, dated or not, in the order of recording. Throws
  // HistoryError.
  virtual std::vector<StoredReport> AllReports() = 0;

  // The stored failures that `query` asks for, by box number, then day,
  // test name, file and channel. Throws HistoryError.
  virtual std::vector<StoredFailure> Failures(const FailureQuery& query) = 0;

  // The boxes with failures that `query` asks for (its Box aside), the
  // boxes that failed on the most days first, then by box number. Memory
  // grows with the boxes, not with their failures. Throws HistoryError.
  virtual std::vector<FailingBoxSummary> FailingBoxes(const FailureQuery& query) = 0;

  // The dated reports that `query` asks for, by test name (ASCII case
  // folded), day and order of recording. Throws HistoryError.
  virtual std::vector<StoredReport> DatedReports(const ReportQuery& query) = 0;

  // Every record line's box of report `reportId` in file order; empty for
  // a report without values kept. Throws HistoryError.
  virtual std::vector<BoxValues> ReportBoxes(std::int64_t reportId) = 0;

  // The values of box `box` in report `reportId` by the box's last line in
  // it; nothing when the report holds no such box or keeps no values.
  // Throws HistoryError.
  virtual std::optional<std::array<float, 4>> BoxValuesIn(std::int64_t reportId, float box) = 0;

  // For each of `boxes`, whether report `reportId` (with values kept) holds
  // it; all false for a report without values kept. Throws HistoryError.
  virtual std::vector<bool> HoldsBoxes(std::int64_t reportId, const std::vector<float>& boxes) = 0;

  // The failing channels of report `reportId` in file order. Throws
  // HistoryError.
  virtual std::vector<RecordedFailure> ReportFailures(std::int64_t reportId) = 0;
};

enum class HistoryAccess {
  Record,  // creates the store when absent and brings an older schema up to date
  Read,    // changes nothing; a store that is absent is an error
  Export,  // Read, after checking the whole store for damage: before it is copied elsewhere
};

// Opens the history at `location`: a PostgreSQL connection URI
// (postgresql://... or postgres://..., see history_location.h) or a file
// name. Throws HistoryError when it is absent (Read), cannot be reached,
// refuses the user, is not a history store, is damaged (Export), is marked
// read-only (Record), or is of a newer schema than this program's; the store
// is left as it was then.
std::unique_ptr<HistoryStore> OpenHistoryStore(const std::string& location, HistoryAccess access);

}  // namespace vorna
