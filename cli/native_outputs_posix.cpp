// The history and the day report, which the native build alone offers.
#include <ctime>
#include <iostream>

#include "base/utf8_text.h"
#include "cli/chart_files.h"
#include "cli/day_report.h"
#include "cli/exit_codes.h"
#include "cli/history_output.h"
#include "cli/json_output.h"
#include "cli/native_outputs.h"
#include "cli/version.h"
#include "history/box_trends.h"
#include "history/file_fingerprint.h"
#include "history/history_store.h"
#include "io/file_access.h"

namespace vorna {
namespace {

// One line on standard error, in the form "<program>: <about>: <reason>".
void Problem(const std::string& about, const std::string& reason) {
  std::cerr << kProgramName << ": " << about << ": " << reason << "\n";
}

// Takes the current time in UTC as "YYYY-MM-DDTHH:MM:SSZ". That is 20 characters plus the
// terminator, which fits in the 32-byte buffer.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Copies one analysed report into the history's record form, with its texts converted to UTF-8.
// Each failing channel of each out-of-spec box becomes one entry: a box with two failing channels
// and another with one give three failures.
RecordedReport RecordOf(const FileReport& report, const std::string& hash) {
  const AnalysisResult& analysis = report.Analysis;
  RecordedReport recorded;
  recorded.File = TextAsUtf8(report.Input.Path);
  recorded.Hash = hash;
  recorded.TestName = TextAsUtf8(analysis.TestName);
  recorded.TestDate = TextAsUtf8(analysis.TestDate);
  recorded.Unit = TextAsUtf8(analysis.Type.UnitText);
  recorded.LimitLow = analysis.Type.Limits.LimitLow;
  recorded.LimitHigh = analysis.Type.Limits.LimitHigh;
  recorded.ValueScale = analysis.Type.Limits.ValueScale;
  recorded.DisplayLow = analysis.Type.DisplayLow;
  recorded.DisplayHigh = analysis.Type.DisplayHigh;
  recorded.BoxCount = analysis.RecordLines;
  recorded.Values = analysis.TotalTraces;
  recorded.Displayed = analysis.Statistics.DisplayedCount;
  recorded.InSpec = analysis.Statistics.InSpecCount;
  for (const OutOfSpecBox& box : analysis.OutOfSpecBoxes) {
    for (const OutOfSpecChannel& channel : box.Channels) {
      recorded.Failures.push_back({box.BoxNumber, channel.Channel, channel.Value});
    }
  }
  recorded.Boxes = analysis.Boxes;
  return recorded;
}

// Only analysed reports are recorded. A report without a fingerprint is reported and skipped, but
// the others are still recorded. The run is stored by one RecordRun call even when nothing is left
// to record.
bool Record(HistoryStore& store, const std::string& location, const std::vector<FileReport>& reports) {
  bool ok = true;
  std::vector<RecordedReport> recorded;
  for (const FileReport& report : reports) {
    if (report.Analysis.Outcome != AnalysisOutcome::Analysed) continue;
    if (report.Fingerprint.empty()) {
      Problem(report.Input.Path, "cannot be read again to be recorded in the history");
      ok = false;
      continue;
    }
    recorded.push_back(RecordOf(report, report.Fingerprint));
  }
  try {
    store.RecordRun(recorded, UtcNow());
  } catch (const HistoryError& error) {
    Problem(location, error.what());
    // A store error ends the recording at once with false, whatever happened to the fingerprints.
    return false;
  }
  return ok;
}

bool WriteDayReport(const RunOptions& options, const std::vector<FileReport>& reports, const RunSummary& summary) {
  // The charts line up with `reports` by index; a report that was not analysed gets an empty
  // string so that the indices still match.
  std::vector<std::string> charts;
  for (const FileReport& report : reports) {
    charts.push_back(report.Analysis.Outcome == AnalysisOutcome::Analysed
                         ? DrawSvgChart(report.Analysis, options.ChartWidth, options.ChartHeight)
                         : std::string());
  }
  // The whole HTML page is built in memory and written in one call.
  if (WriteWholeFile(options.HtmlFile, DayReportHtml(reports, summary, charts))) return true;
  Problem(options.HtmlFile, "cannot be written");
  return false;
}

}  // namespace

struct NativeOutputs::State {
  // This stays null when no history was asked for, and Write then records nothing. Prepare must
  // run before Write to fill it.
  std::unique_ptr<HistoryStore> History;
};

NativeOutputs::NativeOutputs() : state_(std::make_unique<State>()) {}
NativeOutputs::~NativeOutputs() = default;

bool NativeOutputs::Prepare(const RunOptions& options) {
  // No history was asked for, so there is nothing to open and the run goes on.
  if (options.HistoryFile.empty()) return true;
  try {
    state_->History = OpenHistoryStore(options.HistoryFile, HistoryAccess::Record);
  } catch (const HistoryError& error) {
    Problem(options.HistoryFile, error.what());
    return false;
  }
  return true;
}

bool NativeOutputs::Write(const RunOptions& options, const std::vector<FileReport>& reports,
                          const RunSummary& summary) {
  bool ok = true;
  // The call is placed before "&& ok" so that it always runs, even after an earlier failure. For
  // the same reason the day report is written even when recording failed.
  if (state_->History) ok = Record(*state_->History, options.HistoryFile, reports) && ok;
  if (!options.HtmlFile.empty()) ok = WriteDayReport(options, reports, summary) && ok;
  return ok;
}

std::string ReportFingerprint(const FileReader& file) { return FileFingerprint(file); }

int RunHistoryQuery(const HistoryQueryOptions& options) {
  std::vector<BoxTrend> trends;
  try {
    // The store is opened for reading only and is closed at the end of this block, once the
    // failures have been turned into trends.
    const std::unique_ptr<HistoryStore> store = OpenHistoryStore(options.Database, HistoryAccess::Read);
    // The query is narrowed by box, test name and start day; an empty or absent filter matches
    // every report.
    trends = BoxTrends(store->Failures({options.Box, options.TestName, options.SinceDay}));
  } catch (const HistoryError& error) {
    Problem(options.Database, error.what());
    return kExitFailed;
  }
  // When the JSON goes to standard output, the table is left out so that standard output holds
  // only the JSON.
  const bool jsonToStandardOutput = options.JsonFile == "-";
  if (!jsonToStandardOutput) std::cout << TrendTable(trends) << std::flush;
  if (!options.JsonFile.empty()) {
    const std::string text = JsonText(TrendDocument(trends));
    if (jsonToStandardOutput) {
      std::cout << text << std::flush;
    } else if (!WriteWholeFile(options.JsonFile, text)) {
      Problem(options.JsonFile, "cannot be written");
      return kExitFailed;
    }
  }
  return kExitInSpecification;
}

}  // namespace vorna
