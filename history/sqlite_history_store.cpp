// The history in one SQLite file. Every write happens in one transaction
// per run, so a run that stops midway (killed, power lost) leaves the file
// as it was before the run: SQLite's journal rolls the rest back at the
// next open. The schema's version is the file's user_version.
//
// Every report's values are little-endian floats, four per record line in
// file order, in blobs of kBoxesPerChunk lines each (so that one box's
// values are found without walking the whole report's pages); its box
// numbers are a blob of their own shared by every report with the same
// boxes in the same order (a crew tests the same boxes day after day), so
// a value costs four bytes and little more.
//
// A history file may come from anywhere (a crew sends theirs to the office),
// so it is opened as outside input: SQLite's defensive mode, no extensions,
// no functions called from its schema.

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "history/sqlite_history_store.h"
#include "history/recording_checkpoint.h"
#include "history/stored_values.h"
#include "io/file_access.h"
#include "io/utf8_file_name.h"
#include "testfile/test_date.h"

namespace vorna {
namespace {

constexpr int kSchemaVersion = 3;
// Reading needs the values of version 2; the crew of version 3 reads as
// unknown from a file of version 2.
constexpr int kOldestReadableVersion = 2;

// Step i brings a file of schema version i to version i + 1; a new file
// takes every step.
const char* const kMigrations[kSchemaVersion] = {
    "CREATE TABLE reports ("
    "  id INTEGER PRIMARY KEY,"
    "  hash TEXT NOT NULL UNIQUE,"
    "  file TEXT NOT NULL,"
    "  test_name TEXT NOT NULL,"
    "  test_date TEXT NOT NULL,"
    "  day TEXT NOT NULL,"  // YYYY-MM-DD of test_date, for ordering; empty when undated
    "  unit TEXT NOT NULL,"
    "  limit_low REAL, limit_high REAL, value_scale REAL, display_low REAL, display_high REAL,"
    "  box_count INTEGER, value_count INTEGER, displayed INTEGER, in_spec INTEGER,"
    "  recorded_at TEXT NOT NULL);"
    "CREATE TABLE failures ("
    "  report_id INTEGER NOT NULL REFERENCES reports(id),"
    "  position INTEGER NOT NULL,"  // order in the report
    "  box REAL NOT NULL, channel INTEGER NOT NULL, value REAL NOT NULL);"
    "CREATE INDEX failures_by_box ON failures(box);",
    // Version 2: every value. The reports of version 1 keep failures only.
    "ALTER TABLE reports ADD COLUMN values_kept INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE reports ADD COLUMN box_set_id INTEGER;"
    "CREATE TABLE box_sets (id INTEGER PRIMARY KEY, hash INTEGER NOT NULL, boxes BLOB NOT NULL);"
    "CREATE INDEX box_sets_by_hash ON box_sets(hash);"
    // id: the report's id times kChunksPerReport plus the chunk's number.
    "CREATE TABLE report_values (id INTEGER PRIMARY KEY, box_values BLOB NOT NULL);"
    "CREATE INDEX failures_by_report ON failures(report_id);"
    "CREATE INDEX reports_by_test_day ON reports(test_name COLLATE NOCASE, day, id);",
    // Version 3: the crew of each report, unknown for those recorded before.
    "ALTER TABLE reports ADD COLUMN crew TEXT NOT NULL DEFAULT '';",
};

constexpr std::size_t kBoxesPerChunk = 1024;
constexpr std::int64_t kChunksPerReport = std::int64_t{1} << 20;
// Report ids whose values rows fit a row id; a damaged file may hold others.
constexpr std::int64_t kLargestReportId = (std::int64_t{1} << 42) - 1;

bool IsValuesReportId(std::int64_t reportId) { return reportId > 0 && reportId <= kLargestReportId; }

// A prepared statement, finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      throw HistoryError(sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  void Bind(int index, double value) { Check(sqlite3_bind_double(statement_, index, value)); }
  void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }
  void BindBlob(int index, const std::string& bytes) {
    Check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
  }
  // True while there is a row to read.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw HistoryError(sqlite3_errmsg(db_));
  }
  void Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  std::int64_t Integer(int column) { return sqlite3_column_int64(statement_, column); }
  double Real(int column) { return sqlite3_column_double(statement_, column); }
  bool IsNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  std::string Blob(int column) {
    const void* bytes = sqlite3_column_blob(statement_, column);
    return bytes == nullptr ? std::string()
                            : std::string(static_cast<const char*>(bytes),
                                          static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }
  std::string Text(int column) {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }

 private:
  void Check(int result) {
    if (result != SQLITE_OK) throw HistoryError(sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteHistoryStore : public HistoryStore {
 public:
  SqliteHistoryStore(const std::string& path, HistoryAccess access) {
    const std::optional<bool> readOnly = IsReadOnly(path);
    if (!readOnly && access != HistoryAccess::Record) throw HistoryError("no such history file");
    // Root may write any file; the history still keeps off one its owner marked read-only.
    if (readOnly.value_or(false) && access == HistoryAccess::Record) {
      throw HistoryError("the history file is read-only");
    }
    const int flags = access == HistoryAccess::Record ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                      : SQLITE_OPEN_READONLY;
    const std::string name = FileNameAsUtf8(path);
    if (name.empty()) throw HistoryError("the file name cannot be given to SQLite");
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw HistoryError(access != HistoryAccess::Record ? "cannot open the history: " + reason
                                                         : "cannot open or create the history: " + reason);
    }
    sqlite3_busy_timeout(db_, 10000);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    try {
      if (access == HistoryAccess::Export) CheckWholeFile();
      PrepareSchema(access);
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~SqliteHistoryStore() override {
    boxSetOf_.reset();
    reportFailures_.reset();
    sqlite3_blob_close(valuesBlob_);
    sqlite3_close(db_);
  }

  std::size_t Record(ReportFeed& feed, const std::string& recordedAt) override {
    feed.Rewind();
    Execute("BEGIN IMMEDIATE");
    try {
      std::size_t added = 0;
      Statement known(db_, "SELECT 1 FROM reports WHERE hash = ?");
      Statement report(db_,
                       "INSERT INTO reports (hash, file, test_name, test_date, day, unit, limit_low, limit_high,"
                       " value_scale, display_low, display_high, box_count, value_count, displayed, in_spec,"
                       " recorded_at, crew) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
      Statement failure(db_, "INSERT INTO failures (report_id, position, box, channel, value) VALUES (?,?,?,?,?)");
      Statement boxSet(db_, "SELECT id, boxes FROM box_sets WHERE hash = ?");
      Statement newBoxSet(db_, "INSERT INTO box_sets (hash, boxes) VALUES (?, ?)");
      Statement keepValues(db_, "UPDATE reports SET values_kept = 1, box_set_id = ? WHERE id = ?");
      Statement values(db_, "INSERT INTO report_values (id, box_values) VALUES (?, ?)");
      RecordedReport r;
      while (feed.Next(r)) {
        known.Bind(1, r.Hash);
        const bool seen = known.Step();
        known.Reset();
        if (seen) continue;
        int column = 1;
        for (const std::string* text : {&r.Hash, &r.File, &r.TestName, &r.TestDate}) report.Bind(column++, *text);
        report.Bind(column++, SortableDay(r.TestDate));
        report.Bind(column++, r.Unit);
        for (const float value : {r.LimitLow, r.LimitHigh, r.ValueScale, r.DisplayLow, r.DisplayHigh}) {
          report.Bind(column++, static_cast<double>(value));
        }
        for (const std::int64_t count : {r.BoxCount, r.Values, r.Displayed, r.InSpec}) report.Bind(column++, count);
        report.Bind(column++, r.RecordedAt.empty() ? recordedAt : r.RecordedAt);
        report.Bind(column++, r.Crew);
        report.Step();
        report.Reset();
        const std::int64_t id = sqlite3_last_insert_rowid(db_);
        if (!IsValuesReportId(id)) throw HistoryError("the history holds too many reports");
        std::int64_t position = 0;
        for (const RecordedFailure& f : r.Failures) {
          failure.Bind(1, id);
          failure.Bind(2, position++);
          failure.Bind(3, static_cast<double>(f.Box));
          failure.Bind(4, static_cast<std::int64_t>(f.Channel));
          failure.Bind(5, static_cast<double>(f.Value));
          failure.Step();
          failure.Reset();
        }
        if (!r.ValuesKept) {
          ReportRecorded(++added);
          continue;
        }
        // The box numbers, shared with every report of the same boxes in
        // the same order, and the values.
        const StoredBoxes stored = StoredBoxesOf(r.Boxes);
        const std::string& boxes = stored.BoxNumbers;
        const std::string& valueBytes = stored.Values;
        const std::int64_t hash = BytesHash(boxes);
        std::int64_t boxSetId = 0;
        boxSet.Bind(1, hash);
        while (boxSetId == 0 && boxSet.Step()) {
          if (boxSet.Blob(1) == boxes) boxSetId = boxSet.Integer(0);
        }
        boxSet.Reset();
        if (boxSetId == 0) {
          newBoxSet.Bind(1, hash);
          newBoxSet.BindBlob(2, boxes);
          newBoxSet.Step();
          newBoxSet.Reset();
          boxSetId = sqlite3_last_insert_rowid(db_);
        }
        keepValues.Bind(1, boxSetId);
        keepValues.Bind(2, id);
        keepValues.Step();
        keepValues.Reset();
        constexpr std::size_t kChunkBytes = kBoxesPerChunk * 16;
        for (std::size_t chunk = 0; chunk * kChunkBytes < valueBytes.size(); ++chunk) {
          if (static_cast<std::int64_t>(chunk) >= kChunksPerReport) throw HistoryError("a report of too many boxes for the history");
          values.Bind(1, id * kChunksPerReport + static_cast<std::int64_t>(chunk));
          values.BindBlob(2, valueBytes.substr(chunk * kChunkBytes, kChunkBytes));
          values.Step();
          values.Reset();
        }
        ReportRecorded(++added);
      }
      Execute("COMMIT");
      return added;
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::vector<StoredFailure> Failures(const FailureQuery& query) override {
    std::vector<StoredFailure> failures;
    if (empty_) return failures;
    // A box asked for is found through the index by box.
    const std::string sql = "SELECT f.box, r.test_date, r.day, r.test_name, r.file, r.unit, f.channel, f.value,"
                            " r.hash, " + CrewColumn() + " FROM failures f JOIN reports r ON r.id = f.report_id" +
                            (query.Box ? " WHERE f.box = ?1" : " WHERE ?1 IS NULL") +
                            "   AND (?2 = '' OR r.test_name = ?2 COLLATE NOCASE)"
                            "   AND (?3 = '' OR (r.day <> '' AND r.day >= ?3))"
                            "   AND (?4 = '' OR " + CrewColumn() + " = ?4)"
                            " ORDER BY f.box, r.day, r.test_name, r.file, r.id, f.position";
    Statement select(db_, sql.c_str());
    if (query.Box) select.Bind(1, static_cast<double>(*query.Box));
    select.Bind(2, query.TestName);
    select.Bind(3, query.SinceDay);
    select.Bind(4, query.Crew);
    while (select.Step()) {
      StoredFailure f;
      f.Box = static_cast<float>(select.Real(0));
      f.TestDate = select.Text(1);
      f.Day = select.Text(2);
      f.TestName = select.Text(3);
      f.File = select.Text(4);
      f.Unit = select.Text(5);
      f.Channel = static_cast<std::int32_t>(select.Integer(6));
      f.Value = static_cast<float>(select.Real(7));
      f.Hash = select.Text(8);
      f.Crew = select.Text(9);
      failures.push_back(std::move(f));
    }
    return failures;
  }

  std::vector<FailingBoxSummary> FailingBoxes(const FailureQuery& query) override {
    std::vector<FailingBoxSummary> boxes;
    if (empty_) return boxes;
    const std::string sql = "SELECT f.box, count(DISTINCT CASE WHEN r.day <> '' THEN r.day END),"
                            " min(CASE WHEN r.day <> '' THEN r.day END), max(CASE WHEN r.day <> '' THEN r.day END)"
                            " FROM failures f JOIN reports r ON r.id = f.report_id"
                            " WHERE (?1 = '' OR r.test_name = ?1 COLLATE NOCASE)"
                            "   AND (?2 = '' OR (r.day <> '' AND r.day >= ?2))"
                            "   AND (?3 = '' OR " + CrewColumn() + " = ?3)"
                            " GROUP BY f.box ORDER BY 2 DESC, f.box";
    Statement select(db_, sql.c_str());
    select.Bind(1, query.TestName);
    select.Bind(2, query.SinceDay);
    select.Bind(3, query.Crew);
    // "YYYY-MM-DD" back to the reports' "DD-MM-YYYY".
    const auto dateOf = [](const std::string& day) {
      return day.size() == 10 ? day.substr(8, 2) + "-" + day.substr(5, 2) + "-" + day.substr(0, 4) : std::string();
    };
    while (select.Step()) {
      boxes.push_back({static_cast<float>(select.Real(0)), static_cast<int>(select.Integer(1)),
                       dateOf(select.Text(2)), dateOf(select.Text(3))});
    }
    return boxes;
  }

  std::vector<StoredReport> DatedReports(const ReportQuery& query) override {
    std::vector<StoredReport> reports;
    if (empty_) return reports;
    const std::string sql = ReportColumns() +
                            " WHERE day <> '' AND (?1 = '' OR test_name = ?1 COLLATE NOCASE) AND (?2 = '' OR day >= ?2)"
                            "   AND (?3 = '' OR " + CrewColumn() + " = ?3)"
                            " ORDER BY test_name COLLATE NOCASE, day, id";
    Statement select(db_, sql.c_str());
    select.Bind(1, query.TestName);
    select.Bind(2, query.SinceDay);
    select.Bind(3, query.Crew);
    while (select.Step()) reports.push_back(ReportOf(select));
    return reports;
  }

  std::vector<StoredReport> AllReports() override {
    std::vector<StoredReport> reports;
    if (empty_) return reports;
    Statement select(db_, (ReportColumns() + " ORDER BY id").c_str());
    while (select.Step()) reports.push_back(ReportOf(select));
    return reports;
  }

 private:
  // The columns ReportOf reads.
  std::string ReportColumns() const {
    return "SELECT id, file, hash, test_name, test_date, unit, recorded_at, day, limit_low, limit_high,"
           " value_scale, display_low, display_high, box_count, values_kept, value_count, in_spec, displayed, " +
           CrewColumn() + " FROM reports";
  }

  // A row of ReportColumns.
  static StoredReport ReportOf(Statement& select) {
    StoredReport r;
    r.Id = select.Integer(0);
    r.File = select.Text(1);
    r.Hash = select.Text(2);
    r.TestName = select.Text(3);
    r.TestDate = select.Text(4);
    r.Unit = select.Text(5);
    r.RecordedAt = select.Text(6);
    r.Day = select.Text(7);
    float* const limits[] = {&r.LimitLow, &r.LimitHigh, &r.ValueScale, &r.DisplayLow, &r.DisplayHigh};
    for (int column = 0; column < 5; ++column) *limits[column] = static_cast<float>(select.Real(8 + column));
    r.BoxCount = select.Integer(13);
    r.ValuesKept = select.Integer(14) != 0;
    r.Values = select.Integer(15);
    r.InSpec = select.Integer(16);
    r.Displayed = select.Integer(17);
    r.Crew = select.Text(18);
    return r;
  }

  // A file of version 2 has no crews: every report's is unknown.
  std::string CrewColumn() const { return crewKept_ ? "crew" : "''"; }

 public:
  std::vector<BoxValues> ReportBoxes(std::int64_t reportId) override {
    const std::int64_t boxSetId = IsValuesReportId(reportId) ? BoxSetOf(reportId) : 0;
    if (boxSetId == 0) return {};
    const BoxSet& set = LoadBoxSet(boxSetId);
    Statement select(db_, "SELECT box_values FROM report_values WHERE id >= ?1 AND id < ?2 ORDER BY id");
    select.Bind(1, reportId * kChunksPerReport);
    select.Bind(2, (reportId + 1) * kChunksPerReport);
    std::string bytes;
    while (select.Step()) bytes += select.Blob(0);
    return BoxValuesOfBytes(set, bytes);
  }

  std::optional<std::array<float, 4>> BoxValuesIn(std::int64_t reportId, float box) override {
    const std::int64_t boxSetId = IsValuesReportId(reportId) ? BoxSetOf(reportId) : 0;
    if (boxSetId == 0) return std::nullopt;
    const BoxSet& set = LoadBoxSet(boxSetId);
    const auto found = set.LastLine.find(BoxKey(box));
    if (found == set.LastLine.end()) return std::nullopt;
    // One box's sixteen bytes out of the report's blob, through one handle
    // moved from row to row.
    const std::int64_t row = reportId * kChunksPerReport + static_cast<std::int64_t>(found->second / kBoxesPerChunk);
    int result = valuesBlob_ == nullptr
                     ? sqlite3_blob_open(db_, "main", "report_values", "box_values", row, 0, &valuesBlob_)
                     : sqlite3_blob_reopen(valuesBlob_, row);
    if (result != SQLITE_OK) {
      sqlite3_blob_close(valuesBlob_);
      valuesBlob_ = nullptr;
      if (result == SQLITE_ERROR) return std::nullopt;  // no values row
      throw HistoryError(sqlite3_errmsg(db_));
    }
    unsigned char bytes[16];
    if (sqlite3_blob_read(valuesBlob_, bytes, 16, static_cast<int>(found->second % kBoxesPerChunk * 16)) != SQLITE_OK) {
      throw HistoryError(sqlite3_errmsg(db_));
    }
    std::array<float, 4> values{};
    for (std::size_t channel = 0; channel < 4; ++channel) values[channel] = StoredFloatAt(bytes + channel * 4);
    return values;
  }

  std::vector<bool> HoldsBoxes(std::int64_t reportId, const std::vector<float>& boxes) override {
    const std::int64_t boxSetId = BoxSetOf(reportId);
    if (boxSetId == 0) return std::vector<bool>(boxes.size(), false);
    return BoxesHeld(LoadBoxSet(boxSetId), boxes);
  }

  std::vector<RecordedFailure> ReportFailures(std::int64_t reportId) override {
    std::vector<RecordedFailure> failures;
    if (empty_) return failures;
    if (!reportFailures_) {
      reportFailures_ = std::make_unique<Statement>(
          db_, "SELECT box, channel, value FROM failures WHERE report_id = ? ORDER BY position");
    }
    Statement& select = *reportFailures_;
    select.Bind(1, reportId);
    while (select.Step()) {
      failures.push_back({static_cast<float>(select.Real(0)), static_cast<std::int32_t>(select.Integer(1)),
                          static_cast<float>(select.Real(2))});
    }
    select.Reset();
    return failures;
  }

 private:
  // The box numbers of reports with the same boxes, and the line of each
  // box's last appearance.
  // The box set of a report with values kept; 0 for any other report.
  std::int64_t BoxSetOf(std::int64_t reportId) {
    if (empty_) return 0;
    if (boxSetOfReport_.empty()) {
      // Every report's at once: a box's year asks for thousands.
      Statement all(db_, "SELECT id, box_set_id FROM reports WHERE values_kept = 1 AND box_set_id IS NOT NULL");
      while (all.Step()) boxSetOfReport_.emplace(all.Integer(0), all.Integer(1));
      boxSetOfReport_.emplace(0, 0);
    }
    const auto known = boxSetOfReport_.find(reportId);
    if (known != boxSetOfReport_.end()) return known->second;
    if (!boxSetOf_) {
      boxSetOf_ = std::make_unique<Statement>(
          db_, "SELECT box_set_id FROM reports WHERE id = ? AND values_kept = 1 AND box_set_id IS NOT NULL");
    }
    Statement& select = *boxSetOf_;
    select.Bind(1, reportId);
    const std::int64_t id = select.Step() ? select.Integer(0) : 0;
    select.Reset();
    boxSetOfReport_.emplace(reportId, id);
    return id;
  }

  const BoxSet& LoadBoxSet(std::int64_t boxSetId) {
    const auto known = boxSets_.find(boxSetId);
    if (known != boxSets_.end()) return known->second;
    Statement select(db_, "SELECT boxes FROM box_sets WHERE id = ?");
    select.Bind(1, boxSetId);
    BoxSet set;
    if (select.Step()) {
      set = BoxSetOfBytes(select.Blob(0));
    }
    return boxSets_.emplace(boxSetId, std::move(set)).first->second;
  }

  void Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw HistoryError(reason);
    }
  }

  std::int64_t SingleInteger(const char* sql) {
    Statement statement(db_, sql);
    return statement.Step() ? statement.Integer(0) : 0;
  }

  // SQLite's quick check of the whole file: its pages and indexes hang
  // together. Throws HistoryError naming what is wrong.
  void CheckWholeFile() {
    std::string problem;
    try {
      Statement check(db_, "PRAGMA quick_check");
      while (check.Step()) {
        const std::string line = check.Text(0);
        if (line != "ok" && problem.empty()) problem = line;
      }
    } catch (const HistoryError& error) {
      problem = error.what();
    }
    if (!problem.empty()) throw HistoryError("the history file is damaged (" + problem + ")");
  }

  // Checks the file's schema in a transaction of its own and, when
  // recording, brings it up to date there.
  void PrepareSchema(HistoryAccess access) {
    std::int64_t version = 0;
    std::int64_t tables = 0;
    try {
      Execute(access == HistoryAccess::Record ? "BEGIN IMMEDIATE" : "BEGIN");
      version = SingleInteger("PRAGMA user_version");
      tables = SingleInteger("SELECT count(*) FROM sqlite_master");
    } catch (const HistoryError& error) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw HistoryError(std::string("not a history database (") + error.what() + ")");
    }
    std::string refusal;
    if (version > kSchemaVersion) {
      refusal = "the history is of schema version " + std::to_string(version) + ", newer than this program's (" +
                std::to_string(kSchemaVersion) + "): use a newer vorna-analyse";
    } else if (version == 0 && tables > 0) {
      refusal = "not a history database (it holds tables of another kind)";
    } else if (access != HistoryAccess::Record && version > 0 && version < kOldestReadableVersion) {
      refusal = "the history is of the older schema version " + std::to_string(version) +
                ": record a run into it to bring it up to date";
    }
    if (!refusal.empty()) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw HistoryError(refusal);
    }
    empty_ = version == 0;
    crewKept_ = version >= 3;
    if (access != HistoryAccess::Record) {
      Execute("COMMIT");
      return;
    }
    try {
      // A file of this version is not written here at all, so that a run
      // that ends up recording nothing leaves its bytes as they were.
      for (std::int64_t step = version; step < kSchemaVersion; ++step) Execute(kMigrations[step]);
      if (version < kSchemaVersion) Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
      Execute("COMMIT");
      empty_ = false;
      crewKept_ = true;
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statement> boxSetOf_, reportFailures_;
  sqlite3_blob* valuesBlob_ = nullptr;
  std::unordered_map<std::int64_t, BoxSet> boxSets_;
  std::unordered_map<std::int64_t, std::int64_t> boxSetOfReport_;
  bool empty_ = false;  // a new file read before any run was recorded into it
  bool crewKept_ = true;
};

}  // namespace

std::unique_ptr<HistoryStore> OpenSqliteHistoryStore(const std::string& path, HistoryAccess access) {
  return std::make_unique<SqliteHistoryStore>(path, access);
}

}  // namespace vorna
