// The office's history of many crews in one PostgreSQL database, through
// libpq. The same tables as a crew's SQLite file, with the crew of each
// report: every value kept as little-endian floats in rows of
// kBoxesPerChunk boxes, each row kept whole in its table's page,
// uncompressed (a box's year reads its sixteen bytes from thousands of
// rows: one fetch each, with no out-of-line storage to look up), box
// numbers shared between reports of the same boxes in the same order.
//
// Writers take one lock for the length of their transaction, so that two
// recorders of the same report never wait on each other's rows in opposite
// orders; a report already stored (by anyone) is skipped by its hash. A
// transaction the server asks to retry is started over from the feed's
// first report. A connection that is lost takes its open transaction with
// it: a recorder killed midway leaves nothing.
//
// Every answer is sorted in the "C" collation (bytes, as SQLite's binary
// collation) and test names are folded in ASCII alone, so both stores give
// the same answers; no float is summed in SQL.

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>

#include "history/recording_checkpoint.h"
#include "history/report_days.h"
#include "history/stored_values.h"
#include "history/server_history_store.h"
#include "testfile/test_date.h"

namespace vorna {
namespace {

constexpr int kSchemaVersion = 1;

// Step i brings a database of schema version i to version i + 1; an empty
// database takes every step. A report's failures and values go in within
// the transaction that adds the report, so the server checks no reference
// from them to it: a check per row would cost more than the row (as in the
// crews' files, whose SQLite leaves such references unchecked).
const char* const kMigrations[kSchemaVersion] = {
    "CREATE TABLE history_schema (version integer NOT NULL);"
    "INSERT INTO history_schema VALUES (0);"
    "CREATE TABLE reports ("
    "  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    "  hash text NOT NULL UNIQUE,"
    "  crew text NOT NULL,"
    "  file text NOT NULL,"
    "  test_name text NOT NULL,"
    "  test_date text NOT NULL,"
    "  day text NOT NULL,"  // YYYY-MM-DD of test_date; empty when undated
    "  unit text NOT NULL,"
    "  limit_low real, limit_high real, value_scale real, display_low real, display_high real,"
    "  box_count bigint NOT NULL, value_count bigint NOT NULL, displayed bigint NOT NULL, in_spec bigint NOT NULL,"
    "  recorded_at text NOT NULL,"
    "  values_kept boolean NOT NULL,"
    "  box_set_id bigint);"
    "CREATE TABLE failures ("
    "  report_id bigint NOT NULL,"
    "  position integer NOT NULL,"
    "  box real NOT NULL, channel integer NOT NULL, value real NOT NULL);"
    "CREATE INDEX failures_by_box ON failures(box);"
    "CREATE INDEX failures_by_report ON failures(report_id);"
    "CREATE TABLE box_sets (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, hash bigint NOT NULL,"
    "  boxes bytea NOT NULL);"
    "CREATE INDEX box_sets_by_hash ON box_sets(hash);"
    "CREATE TABLE report_values (report_id bigint NOT NULL, chunk integer NOT NULL,"
    "  box_values bytea NOT NULL, PRIMARY KEY (report_id, chunk));"
    "ALTER TABLE report_values ALTER COLUMN box_values SET STORAGE EXTERNAL;"
    "ALTER TABLE report_values SET (toast_tuple_target = 8160);"
    // A box's year: its chunk in every report, side by side in one index.
    "CREATE INDEX report_values_by_chunk ON report_values(chunk, report_id);"
    "CREATE INDEX reports_by_box_set ON reports(box_set_id);",
};

// 2 KiB of values: a row that the table keeps in its page whole.
constexpr std::size_t kBoxesPerChunk = 128;
// The lock every writer holds for its transaction (an advisory lock: any
// number that other programs on the database are unlikely to take).
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(7460286153512210431)";
constexpr int kMostAttempts = 20;
// ASCII case folding that no locale changes.
constexpr const char* kFoldedTestName =
    "translate(test_name, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') COLLATE \"C\"";

// Network-order integers, as libpq's binary format has them.
void AppendBigEndian(std::uint64_t value, int bytes, std::string& out) {
  for (int index = bytes - 1; index >= 0; --index) out.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
}
std::uint64_t BigEndianAt(const char* bytes, int count) {
  std::uint64_t value = 0;
  for (int index = 0; index < count; ++index) value = value << 8 | static_cast<unsigned char>(bytes[index]);
  return value;
}

// A float as a parameter's text, read back by the server as the same
// single-precision value. A NaN is kept as no value, as in a history file.
std::optional<std::string> FloatText(float value) {
  if (std::isnan(value)) return std::nullopt;
  if (std::isinf(value)) return std::string(value > 0 ? "Infinity" : "-Infinity");
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return std::string(text);
}

// The first line of a libpq message, without its trailing blanks.
std::string FirstLine(const char* message) {
  std::string line = message == nullptr ? "" : message;
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line.empty() ? "unknown error" : line;
}

// A failure the server asks to retry, carrying its reason.
class RetryTransaction : public HistoryError {
 public:
  using HistoryError::HistoryError;
};

// A query's result, cleared when it goes; its columns in binary.
class Result {
 public:
  explicit Result(PGresult* result) : result_(result) {}
  ~Result() { PQclear(result_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;

  int Rows() const { return PQntuples(result_); }
  bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
  std::string Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
  }
  std::int64_t Integer(int row, int column) const {
    const int length = PQgetlength(result_, row, column);
    const std::uint64_t bits = BigEndianAt(PQgetvalue(result_, row, column), length);
    if (length == 8) return static_cast<std::int64_t>(bits);
    if (length == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    if (length == 1) return static_cast<std::int64_t>(bits);  // boolean
    return 0;
  }
  // A real column; 0 for none (a NaN recorded).
  float Real(int row, int column) const {
    if (IsNull(row, column) || PQgetlength(result_, row, column) != 4) return 0;
    const std::uint32_t bits = static_cast<std::uint32_t>(BigEndianAt(PQgetvalue(result_, row, column), 4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  PGresult* result_;
};

// Parameters of one statement, as texts (or none for NULL).
class Parameters {
 public:
  Parameters& Add(std::optional<std::string> text) {
    texts_.push_back(std::move(text));
    return *this;
  }
  Parameters& Add(std::int64_t value) { return Add(std::to_string(value)); }
  // Raw bytes for a bytea parameter.
  Parameters& AddBytes(const std::string& bytes) {
    Add(bytes);
    binary_.resize(texts_.size(), 0);
    binary_.back() = 1;
    return *this;
  }

  int Count() const { return static_cast<int>(texts_.size()); }
  std::vector<const char*> Values() const {
    std::vector<const char*> values;
    for (const auto& text : texts_) values.push_back(text ? text->c_str() : nullptr);
    return values;
  }
  std::vector<int> Lengths() const {
    std::vector<int> lengths;
    for (const auto& text : texts_) lengths.push_back(text ? static_cast<int>(text->size()) : 0);
    return lengths;
  }
  std::vector<int> Formats() const {
    std::vector<int> formats(texts_.size(), 0);
    for (std::size_t index = 0; index < binary_.size(); ++index) formats[index] = binary_[index];
    return formats;
  }

 private:
  std::vector<std::optional<std::string>> texts_;
  std::vector<int> binary_;
};

// libpq's binary COPY stream of rows of bigint, integer, real and bytea
// fields.
class CopyRows {
 public:
  CopyRows() { bytes_.assign("PGCOPY\n\377\r\n\0\0\0\0\0\0\0\0\0", 19); }
  void BeginRow(int fields) { AppendBigEndian(static_cast<std::uint64_t>(fields), 2, bytes_); }
  void BigInt(std::int64_t value) {
    AppendBigEndian(8, 4, bytes_);
    AppendBigEndian(static_cast<std::uint64_t>(value), 8, bytes_);
  }
  void Integer(std::int32_t value) {
    AppendBigEndian(4, 4, bytes_);
    AppendBigEndian(static_cast<std::uint32_t>(value), 4, bytes_);
  }
  void Real(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendBigEndian(4, 4, bytes_);
    AppendBigEndian(bits, 4, bytes_);
  }
  void Bytes(const char* data, std::size_t size) {
    AppendBigEndian(size, 4, bytes_);
    bytes_.append(data, size);
  }
  const std::string& Finished() {
    AppendBigEndian(0xFFFF, 2, bytes_);
    return bytes_;
  }

 private:
  std::string bytes_;
};

class PostgresHistoryStore : public HistoryStore {
 public:
  PostgresHistoryStore(const std::string& location, HistoryAccess access) {
    // A server that does not answer is given up after a while; the URI
    // may set its own connect_timeout.
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"15", "vorna-analyse", location.c_str(), nullptr};
    connection_ = PQconnectdbParams(keywords, values, 1);
    if (connection_ == nullptr) throw HistoryError("cannot connect to the history server: out of memory");
    if (PQstatus(connection_) != CONNECTION_OK) {
      const std::string reason = FirstLine(PQerrorMessage(connection_));
      PQfinish(connection_);
      throw HistoryError("cannot connect to the history server: " + reason);
    }
    PQsetClientEncoding(connection_, "UTF8");
    try {
      // Each query here reads a few thousand rows at most, but right after
      // a bulk load the planner has no statistics yet and plans for
      // millions: workers and compiled expressions would then cost more
      // than the rows (a year's watch list asks thousands of such queries).
      Execute("SET jit = off; SET max_parallel_workers_per_gather = 0");
      if (access != HistoryAccess::Record) Execute("SET default_transaction_read_only = on");
      PrepareSchema(access);
    } catch (...) {
      PQfinish(connection_);
      throw;
    }
  }
  ~PostgresHistoryStore() override { PQfinish(connection_); }

  std::size_t Record(ReportFeed& feed, const std::string& recordedAt) override {
    for (int attempt = 1;; ++attempt) {
      try {
        return RecordOnce(feed, recordedAt);
      } catch (const RetryTransaction& retry) {
        PQclear(PQexec(connection_, "ROLLBACK"));
        if (attempt == kMostAttempts) throw HistoryError(std::string("the server kept refusing the run: ") + retry.what());
        // A short wait of random length, so that the transactions that met
        // do not meet again.
        std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt + random() % 50));
      } catch (...) {
        PQclear(PQexec(connection_, "ROLLBACK"));
        throw;
      }
    }
  }

  std::vector<StoredReport> AllReports() override {
    if (empty_) return {};
    const Result result = Query(ReportColumns() + " ORDER BY id", {});
    return ReportsOf(result);
  }

  std::vector<StoredReport> DatedReports(const ReportQuery& query) override {
    if (empty_) return {};
    const Result result =
        Query(ReportColumns() + " WHERE day <> '' AND ($1::text = '' OR " + kFoldedTestName + " = " + Folded("$1") +
                  ") AND ($2::text = '' OR day COLLATE \"C\" >= $2) AND ($3::text = '' OR crew = $3)",
              Parameters().Add(query.TestName).Add(query.SinceDay).Add(query.Crew));
    // Sorted here: folding every test name on the server took most of the
    // time of a box's year.
    std::vector<StoredReport> reports = ReportsOf(result);
    SortDatedReports(reports);
    return reports;
  }

  std::vector<StoredFailure> Failures(const FailureQuery& query) override {
    std::vector<StoredFailure> failures;
    if (empty_) return failures;
    Parameters parameters;
    parameters.Add(query.Box ? FloatText(*query.Box) : std::nullopt)
        .Add(query.TestName)
        .Add(query.SinceDay)
        .Add(query.Crew);
    const Result result = Query(
        "SELECT f.box, r.test_date, r.day, r.test_name, r.file, r.unit, f.channel, f.value, r.hash, r.crew"
        " FROM failures f JOIN reports r ON r.id = f.report_id"
        " WHERE ($1::real IS NULL OR f.box = $1::real)"
        "   AND ($2::text = '' OR translate(r.test_name, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') = " +
            Folded("$2") +
            ")"
            "   AND ($3::text = '' OR (r.day <> '' AND r.day COLLATE \"C\" >= $3))"
            "   AND ($4::text = '' OR r.crew = $4)"
            " ORDER BY f.box, r.day COLLATE \"C\", r.test_name COLLATE \"C\", r.file COLLATE \"C\", r.id, f.position",
        parameters);
    failures.reserve(static_cast<std::size_t>(result.Rows()));
    for (int row = 0; row < result.Rows(); ++row) {
      StoredFailure f;
      f.Box = result.Real(row, 0);
      f.TestDate = result.Text(row, 1);
      f.Day = result.Text(row, 2);
      f.TestName = result.Text(row, 3);
      f.File = result.Text(row, 4);
      f.Unit = result.Text(row, 5);
      f.Channel = static_cast<std::int32_t>(result.Integer(row, 6));
      f.Value = result.Real(row, 7);
      f.Hash = result.Text(row, 8);
      f.Crew = result.Text(row, 9);
      failures.push_back(std::move(f));
    }
    return failures;
  }

  std::vector<FailingBoxSummary> FailingBoxes(const FailureQuery& query) override {
    std::vector<FailingBoxSummary> boxes;
    if (empty_) return boxes;
    const Result result = Query(
        "SELECT f.box, count(DISTINCT NULLIF(r.day, '')),"
        " coalesce(min(NULLIF(r.day, '') COLLATE \"C\"), ''), coalesce(max(NULLIF(r.day, '') COLLATE \"C\"), '')"
        " FROM failures f JOIN reports r ON r.id = f.report_id"
        " WHERE ($1::text = '' OR translate(r.test_name, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') = " +
            Folded("$1") +
            ")"
            "   AND ($2::text = '' OR (r.day <> '' AND r.day COLLATE \"C\" >= $2))"
            "   AND ($3::text = '' OR r.crew = $3)"
            " GROUP BY f.box ORDER BY 2 DESC, f.box",
        Parameters().Add(query.TestName).Add(query.SinceDay).Add(query.Crew));
    // "YYYY-MM-DD" back to the reports' "DD-MM-YYYY".
    const auto dateOf = [](const std::string& day) {
      return day.size() == 10 ? day.substr(8, 2) + "-" + day.substr(5, 2) + "-" + day.substr(0, 4) : std::string();
    };
    for (int row = 0; row < result.Rows(); ++row) {
      boxes.push_back({result.Real(row, 0), static_cast<int>(result.Integer(row, 1)), dateOf(result.Text(row, 2)),
                       dateOf(result.Text(row, 3))});
    }
    return boxes;
  }

  std::vector<BoxValues> ReportBoxes(std::int64_t reportId) override {
    const std::int64_t boxSetId = BoxSetOf(reportId);
    if (boxSetId == 0) return {};
    const BoxSet& set = LoadBoxSet(boxSetId);
    const Result result =
        Query("SELECT box_values FROM report_values WHERE report_id = $1 ORDER BY chunk", Parameters().Add(reportId));
    std::string bytes;
    for (int row = 0; row < result.Rows(); ++row) bytes += result.Text(row, 0);
    return BoxValuesOfBytes(set, bytes);
  }

  std::optional<std::array<float, 4>> BoxValuesIn(std::int64_t reportId, float box) override {
    if (BoxSetOf(reportId) == 0) return std::nullopt;
    // A box's year asks for it in thousands of reports: the first call
    // reads its values in every report at once, one query per box set
    // that holds it.
    if (!boxValuesOf_ || BoxKey(*boxValuesOf_) != BoxKey(box)) {
      boxValues_.clear();
      boxValuesOf_ = box;
      std::vector<std::int64_t> sets;
      for (const auto& [report, set] : boxSetOfReport_) {
        if (set != 0) sets.push_back(set);
      }
      std::sort(sets.begin(), sets.end());
      sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
      for (const std::int64_t setId : sets) {
        const BoxSet& set = LoadBoxSet(setId);
        const auto found = set.LastLine.find(BoxKey(box));
        if (found == set.LastLine.end()) continue;
        const Result result = Query(
            "SELECT r.id, substring(v.box_values FROM $3 FOR 16) FROM reports r"
            " JOIN report_values v ON v.report_id = r.id AND v.chunk = $2"
            " WHERE r.box_set_id = $1 AND r.values_kept",
            Parameters()
                .Add(setId)
                .Add(static_cast<std::int64_t>(found->second / kBoxesPerChunk))
                .Add(static_cast<std::int64_t>(found->second % kBoxesPerChunk * 16 + 1)));
        for (int row = 0; row < result.Rows(); ++row) {
          const std::string bytes = result.Text(row, 1);
          if (bytes.size() != 16) continue;
          std::array<float, 4> values{};
          for (std::size_t channel = 0; channel < 4; ++channel) {
            values[channel] = StoredFloatAt(reinterpret_cast<const unsigned char*>(bytes.data()) + channel * 4);
          }
          boxValues_.emplace(result.Integer(row, 0), values);
        }
      }
    }
    const auto found = boxValues_.find(reportId);
    if (found == boxValues_.end()) return std::nullopt;
    return found->second;
  }

  std::vector<bool> HoldsBoxes(std::int64_t reportId, const std::vector<float>& boxes) override {
    const std::int64_t boxSetId = BoxSetOf(reportId);
    if (boxSetId == 0) return std::vector<bool>(boxes.size(), false);
    return BoxesHeld(LoadBoxSet(boxSetId), boxes);
  }

  std::vector<RecordedFailure> ReportFailures(std::int64_t reportId) override {
    std::vector<RecordedFailure> failures;
    if (empty_) return failures;
    const Result result = Query("SELECT box, channel, value FROM failures WHERE report_id = $1 ORDER BY position",
                                Parameters().Add(reportId));
    for (int row = 0; row < result.Rows(); ++row) {
      failures.push_back({result.Real(row, 0), static_cast<std::int32_t>(result.Integer(row, 1)), result.Real(row, 2)});
    }
    return failures;
  }

 private:
  // `parameter` folded as kFoldedTestName folds a test name.
  static std::string Folded(const std::string& parameter) {
    return "translate(" + parameter + ", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') COLLATE \"C\"";
  }

  static std::string ReportColumns() {
    return "SELECT id, file, hash, test_name, test_date, unit, recorded_at, day, limit_low, limit_high,"
           " value_scale, display_low, display_high, box_count, values_kept, value_count, in_spec, displayed, crew"
           " FROM reports";
  }

  static std::vector<StoredReport> ReportsOf(const Result& result) {
    std::vector<StoredReport> reports;
    reports.reserve(static_cast<std::size_t>(result.Rows()));
    for (int row = 0; row < result.Rows(); ++row) {
      StoredReport r;
      r.Id = result.Integer(row, 0);
      r.File = result.Text(row, 1);
      r.Hash = result.Text(row, 2);
      r.TestName = result.Text(row, 3);
      r.TestDate = result.Text(row, 4);
      r.Unit = result.Text(row, 5);
      r.RecordedAt = result.Text(row, 6);
      r.Day = result.Text(row, 7);
      float* const limits[] = {&r.LimitLow, &r.LimitHigh, &r.ValueScale, &r.DisplayLow, &r.DisplayHigh};
      for (int column = 0; column < 5; ++column) *limits[column] = result.Real(row, 8 + column);
      r.BoxCount = result.Integer(row, 13);
      r.ValuesKept = result.Integer(row, 14) != 0;
      r.Values = result.Integer(row, 15);
      r.InSpec = result.Integer(row, 16);
      r.Displayed = result.Integer(row, 17);
      r.Crew = result.Text(row, 18);
      reports.push_back(std::move(r));
    }
    return reports;
  }

  // The reason of a failed result, as a HistoryError (a RetryTransaction
  // when the server asks to retry).
  [[noreturn]] void Fail(PGresult* result) {
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string reason = FirstLine(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
    if (reason == "unknown error") reason = FirstLine(PQerrorMessage(connection_));
    const std::string code = state != nullptr ? state : "";
    PQclear(result);
    if (code == "40001" || code == "40P01") throw RetryTransaction(reason);
    if (PQstatus(connection_) != CONNECTION_OK) throw HistoryError("the history server went away: " + reason);
    throw HistoryError("the history server refused: " + reason);
  }

  void Execute(const std::string& sql) {
    PGresult* result = PQexec(connection_, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) Fail(result);
    PQclear(result);
  }

  // Rows of `sql` with `parameters`, every column in binary.
  PGresult* Run(const std::string& sql, const Parameters& parameters) {
    const std::vector<const char*> values = parameters.Values();
    const std::vector<int> lengths = parameters.Lengths();
    const std::vector<int> formats = parameters.Formats();
    PGresult* result = PQexecParams(connection_, sql.c_str(), parameters.Count(), nullptr, values.data(),
                                    lengths.data(), formats.data(), 1);
    if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK) Fail(result);
    return result;
  }
  Result Query(const std::string& sql, const Parameters& parameters) { return Result(Run(sql, parameters)); }

  void Copy(const std::string& sql, CopyRows& rows) {
    PGresult* start = PQexec(connection_, sql.c_str());
    if (PQresultStatus(start) != PGRES_COPY_IN) Fail(start);
    PQclear(start);
    const std::string& bytes = rows.Finished();
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      if (PQputCopyData(connection_, bytes.data() + at, static_cast<int>(std::min(kPiece, bytes.size() - at))) != 1) {
        Fail(nullptr);
      }
    }
    if (PQputCopyEnd(connection_, nullptr) != 1) Fail(nullptr);
    PGresult* result = PQgetResult(connection_);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
      // Read the rest, so that the connection is ready for the next query.
      while (PGresult* more = PQgetResult(connection_)) PQclear(more);
      Fail(result);
    }
    PQclear(result);
    while (PGresult* more = PQgetResult(connection_)) PQclear(more);
  }

  std::size_t RecordOnce(ReportFeed& feed, const std::string& recordedAt) {
    Execute("BEGIN");
    Execute(kWriterLock);
    boxSetOfReport_.clear();
    boxValuesOf_.reset();
    newBoxSetIds_.clear();
    std::size_t added = 0;
    feed.Rewind();
    RecordedReport r;
    while (feed.Next(r)) {
      Parameters parameters;
      parameters.Add(r.Hash).Add(r.Crew).Add(r.File).Add(r.TestName).Add(r.TestDate).Add(SortableDay(r.TestDate)).Add(r.Unit);
      for (const float value : {r.LimitLow, r.LimitHigh, r.ValueScale, r.DisplayLow, r.DisplayHigh}) {
        parameters.Add(FloatText(value));
      }
      for (const std::int64_t count : {r.BoxCount, r.Values, r.Displayed, r.InSpec}) parameters.Add(count);
      parameters.Add(r.RecordedAt.empty() ? recordedAt : r.RecordedAt);
      parameters.Add(std::string(r.ValuesKept ? "true" : "false"));
      const Result inserted = Query(
          "INSERT INTO reports (hash, crew, file, test_name, test_date, day, unit, limit_low, limit_high,"
          " value_scale, display_low, display_high, box_count, value_count, displayed, in_spec, recorded_at,"
          " values_kept) VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13,$14,$15,$16,$17,$18)"
          " ON CONFLICT (hash) DO NOTHING RETURNING id",
          parameters);
      if (inserted.Rows() == 0) continue;  // stored already
      const std::int64_t id = inserted.Integer(0, 0);
      if (!r.Failures.empty()) {
        CopyRows rows;
        std::int32_t position = 0;
        for (const RecordedFailure& f : r.Failures) {
          rows.BeginRow(5);
          rows.BigInt(id);
          rows.Integer(position++);
          rows.Real(f.Box);
          rows.Integer(f.Channel);
          rows.Real(f.Value);
        }
        Copy("COPY failures (report_id, position, box, channel, value) FROM STDIN (FORMAT binary)", rows);
      }
      if (r.ValuesKept) RecordValues(id, r);
      ReportRecorded(++added);
    }
    Execute("COMMIT");
    boxSetIds_.merge(newBoxSetIds_);
    return added;
  }

  // The box set and values of report `id`.
  void RecordValues(std::int64_t id, const RecordedReport& r) {
    const StoredBoxes stored = StoredBoxesOf(r.Boxes);
    const std::string& boxes = stored.BoxNumbers;
    const std::string& valueBytes = stored.Values;
    const std::int64_t hash = BytesHash(boxes);
    std::int64_t boxSetId = 0;
    for (const auto* known : {&boxSetIds_, &newBoxSetIds_}) {
      const auto range = known->equal_range(hash);
      for (auto entry = range.first; entry != range.second && boxSetId == 0; ++entry) {
        if (entry->second.second == boxes) boxSetId = entry->second.first;
      }
    }
    if (boxSetId == 0) {
      const Result known = Query("SELECT id, boxes FROM box_sets WHERE hash = $1", Parameters().Add(hash));
      for (int row = 0; row < known.Rows() && boxSetId == 0; ++row) {
        if (known.Text(row, 1) == boxes) boxSetId = known.Integer(row, 0);
      }
    }
    if (boxSetId == 0) {
      const Result created =
          Query("INSERT INTO box_sets (hash, boxes) VALUES ($1, $2) RETURNING id", Parameters().Add(hash).AddBytes(boxes));
      boxSetId = created.Integer(0, 0);
    }
    if (boxSetIds_.count(hash) == 0 && newBoxSetIds_.count(hash) == 0) newBoxSetIds_.emplace(hash, std::make_pair(boxSetId, boxes));
    Query("UPDATE reports SET box_set_id = $1 WHERE id = $2", Parameters().Add(boxSetId).Add(id));
    if (valueBytes.empty()) return;
    CopyRows rows;
    constexpr std::size_t kChunkBytes = kBoxesPerChunk * 16;
    for (std::size_t chunk = 0; chunk * kChunkBytes < valueBytes.size(); ++chunk) {
      rows.BeginRow(3);
      rows.BigInt(id);
      rows.Integer(static_cast<std::int32_t>(chunk));
      rows.Bytes(valueBytes.data() + chunk * kChunkBytes, std::min(kChunkBytes, valueBytes.size() - chunk * kChunkBytes));
    }
    Copy("COPY report_values (report_id, chunk, box_values) FROM STDIN (FORMAT binary)", rows);
  }

  // The box set of a report with values kept; 0 for any other report.
  std::int64_t BoxSetOf(std::int64_t reportId) {
    if (empty_) return 0;
    if (boxSetOfReport_.empty()) {
      // Every report's at once: a box's year asks for thousands.
      const Result all = Query("SELECT id, box_set_id FROM reports WHERE values_kept AND box_set_id IS NOT NULL", {});
      for (int row = 0; row < all.Rows(); ++row) boxSetOfReport_.emplace(all.Integer(row, 0), all.Integer(row, 1));
      boxSetOfReport_.emplace(0, 0);
    }
    const auto known = boxSetOfReport_.find(reportId);
    if (known != boxSetOfReport_.end()) return known->second;
    const Result one =
        Query("SELECT box_set_id FROM reports WHERE id = $1 AND values_kept AND box_set_id IS NOT NULL",
              Parameters().Add(reportId));
    const std::int64_t id = one.Rows() > 0 ? one.Integer(0, 0) : 0;
    boxSetOfReport_.emplace(reportId, id);
    return id;
  }

  const BoxSet& LoadBoxSet(std::int64_t boxSetId) {
    const auto known = boxSets_.find(boxSetId);
    if (known != boxSets_.end()) return known->second;
    const Result result = Query("SELECT boxes FROM box_sets WHERE id = $1", Parameters().Add(boxSetId));
    BoxSet set;
    if (result.Rows() > 0) {
      set = BoxSetOfBytes(result.Text(0, 0));
    }
    return boxSets_.emplace(boxSetId, std::move(set)).first->second;
  }

  // Checks the database's schema in a transaction of its own and, when
  // recording, creates it or brings it up to date there (under the
  // writers' lock, so that two first recorders do not both create it).
  void PrepareSchema(HistoryAccess access) {
    Execute("BEGIN");
    try {
      if (access == HistoryAccess::Record) Execute(kWriterLock);
      const Result marked = Query("SELECT to_regclass('history_schema') IS NOT NULL", {});
      std::int64_t version = 0;
      if (marked.Integer(0, 0) != 0) {
        const Result row = Query("SELECT version FROM history_schema", {});
        if (row.Rows() != 1) throw HistoryError("not a history database (its schema table is damaged)");
        version = row.Integer(0, 0);
      } else {
        const Result tables = Query(
            "SELECT count(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
            " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'm', 'p', 'f')",
            {});
        if (tables.Integer(0, 0) > 0) throw HistoryError("not a history database (it holds tables of another kind)");
      }
      if (version > kSchemaVersion) {
        throw HistoryError("the history is of schema version " + std::to_string(version) +
                           ", newer than this program's (" + std::to_string(kSchemaVersion) +
                           "): use a newer vorna-analyse");
      }
      if (access != HistoryAccess::Record && version > 0 && version < kSchemaVersion) {
        throw HistoryError("the history is of the older schema version " + std::to_string(version) +
                           ": record a run into it to bring it up to date");
      }
      empty_ = version == 0;
      if (access == HistoryAccess::Record) {
        for (std::int64_t step = version; step < kSchemaVersion; ++step) Execute(kMigrations[step]);
        if (version < kSchemaVersion) Execute("UPDATE history_schema SET version = " + std::to_string(kSchemaVersion));
        empty_ = false;
      }
      Execute("COMMIT");
    } catch (...) {
      PQclear(PQexec(connection_, "ROLLBACK"));
      throw;
    }
  }

  PGconn* connection_ = nullptr;
  bool empty_ = false;  // an empty database read before any run was recorded into it
  std::unordered_map<std::int64_t, BoxSet> boxSets_;
  std::unordered_map<std::int64_t, std::int64_t> boxSetOfReport_;
  std::optional<float> boxValuesOf_;  // the box whose values boxValues_ holds
  std::unordered_map<std::int64_t, std::array<float, 4>> boxValues_;
  // Box sets this store has written or met while recording, by the hash of
  // their bytes: a crew's boxes are sent once, not with every report.
  // Those of the open transaction are kept apart until it commits.
  std::unordered_multimap<std::int64_t, std::pair<std::int64_t, std::string>> boxSetIds_, newBoxSetIds_;
};

}  // namespace

std::unique_ptr<HistoryStore> OpenServerHistoryStore(const std::string& location, HistoryAccess access) {
  return std::make_unique<PostgresHistoryStore>(location, access);
}

}  // namespace vorna
