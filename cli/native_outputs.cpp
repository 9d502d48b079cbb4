// The history and the day report: the outputs that read or write the
// history database, and the page drawn from the run.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <ctime>
#include <iostream>

#include "base/utf8_text.h"
#include "cli/csv_output.h"
#include "cli/chart_files.h"
#include "cli/day_report.h"
#include "cli/exit_codes.h"
#include "cli/history_output.h"
#include "cli/history_page.h"
#include "cli/json_output.h"
#include "cli/native_outputs.h"
#include "cli/path_join.h"
#include "cli/version.h"
#include "history/box_history.h"
#include "history/box_trends.h"
#include "history/watch_list.h"
#include "testfile/test_date.h"
#include "history/file_fingerprint.h"
#include "history/history_location.h"
#include "history/history_store.h"
#include "io/file_access.h"

namespace vorna {
namespace {

// Uses the same one-line form as the command's other messages: program name, subject, reason.
void Problem(const std::string& about, const std::string& reason) {
  std::cerr << kProgramName << ": " << about << ": " << reason << "\n";
}

// The run's timestamp in UTC, as year-month-day, T, hours:minutes:seconds, Z. gmtime_s and
// gmtime_r each fill the caller's tm, with their arguments in opposite order; the 32-byte buffer
// holds the 20 characters and the terminator.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Copies one analysed report into the record form. Texts become UTF-8, limits and counts are taken
// as analysed, and the out-of-spec boxes are flattened to one failure per channel, so a box with
// three failing channels gives three failures with the same box number.
RecordedReport RecordOf(const FileReport& report, const std::string& hash, const std::string& crew) {
  const AnalysisResult& analysis = report.Analysis;
  RecordedReport recorded;
  recorded.Crew = crew;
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

// Records the run's analysed reports in one RecordRun call with one timestamp. Reports that were
// not analysed are skipped silently; those without a fingerprint are named on standard error and
// left out while the rest are still recorded. The result is false if any report was left out or
// the store refused the run.
bool Record(HistoryStore& store, const RunOptions& options, const std::vector<FileReport>& reports) {
  bool ok = true;
  std::vector<RecordedReport> recorded;
  for (const FileReport& report : reports) {
    if (report.Analysis.Outcome != AnalysisOutcome::Analysed) continue;
    // Record runs only with a history file, and main asks for fingerprints exactly then, so an
    // empty fingerprint here means the file could not be read again.
    if (report.Fingerprint.empty()) {
      Problem(report.Input.Path, "cannot be read again to be recorded in the history");
      ok = false;
      continue;
    }
    recorded.push_back(RecordOf(report, report.Fingerprint, options.Crew));
  }
  try {
    store.RecordRun(recorded, UtcNow());
  } catch (const HistoryError& error) {
    Problem(ShownLocation(options.HistoryFile), error.what());
    return false;
  }
  return ok;
}

// The day's failing boxes by their label and its boxes on the watch list,
// from the history the run has just recorded into.
std::optional<DayComparison> CompareWithHistory(HistoryStore& store, const std::vector<FileReport>& reports,
                                                const RunSummary& summary) {
  // Dates that SortableDay cannot turn into a day give an empty string and are not counted; with
  // no readable day there is no comparison at all.
  std::set<std::string> days;
  std::set<float> dayBoxes;
  for (const FileReport& report : reports) {
    if (report.Analysis.Outcome != AnalysisOutcome::Analysed) continue;
    const std::string day = SortableDay(TextAsUtf8(report.Analysis.TestDate));
    if (!day.empty()) days.insert(day);
    for (const BoxValues& box : report.Analysis.Boxes) dayBoxes.insert(box.BoxNumber);
  }
  if (days.empty()) return std::nullopt;
  DayComparison comparison;
  // Labels for the day's failing boxes and those that failed before: a
  // box fixed today failed on its previous test day.
  std::set<float> candidates;
  for (const FailingBox& box : summary.Boxes) candidates.insert(box.Box);
  // The history's failing boxes are narrowed to those tested today, so a box that failed before
  // and passed today still gets a label.
  for (const FailingBoxSummary& box : store.FailingBoxes({std::nullopt, "", "", ""})) {
    if (dayBoxes.count(box.Box) != 0) candidates.insert(box.Box);
  }
  // A box can get several labels, for example from several test types, so they are gathered per
  // box before it is placed.
  std::map<float, std::set<RecurrenceLabel>> labels;
  for (const BoxTestLabel& label :
       RecurrenceLabels(store, {}, std::vector<float>(candidates.begin(), candidates.end()))) {
    labels[label.Box].insert(label.Label);
  }
  // The map walks boxes in ascending order, so each list comes out sorted. The precedence is
  // Relapsed, then Recurring, then New, then Fixed: a box labelled both New and Fixed goes only to
  // NewBoxes, and a box with none of these four labels lands in no list.
  for (const auto& [box, boxLabels] : labels) {
    // One list per box: a failure outranks a mend.
    if (boxLabels.count(RecurrenceLabel::Relapsed)) {
      comparison.RelapsedBoxes.push_back(box);
    } else if (boxLabels.count(RecurrenceLabel::Recurring)) {
      comparison.RecurringBoxes.push_back(box);
    } else if (boxLabels.count(RecurrenceLabel::New)) {
      comparison.NewBoxes.push_back(box);
    } else if (boxLabels.count(RecurrenceLabel::Fixed)) {
      comparison.FixedBoxes.push_back(box);
    }
  }
  // The set keeps each watched box once, in ascending order, and only if it was tested today.
  std::set<float> watched;
  for (const WatchEntry& entry : WatchList(store, {})) {
    if (dayBoxes.count(entry.Box) != 0) watched.insert(entry.Box);
  }
  comparison.WatchedBoxes.assign(watched.begin(), watched.end());
  return comparison;
}

bool WriteDayReport(const RunOptions& options, const std::vector<FileReport>& reports, const RunSummary& summary,
                    HistoryStore* history) {
  // One chart per report, in the same order, so the page can pair them by index; a report that was
  // not analysed gets an empty string.
  std::vector<std::string> charts;
  for (const FileReport& report : reports) {
    charts.push_back(report.Analysis.Outcome == AnalysisOutcome::Analysed
                         ? DrawSvgChart(report.Analysis, options.ChartWidth, options.ChartHeight)
                         : std::string());
  }
  DayReportOptions page;
  page.MostBoxes = options.HtmlBoxes;
  bool ok = true;
  // The failures CSV is written only when some box failed. The page links to it by its last path
  // part alone, which works because the file sits beside the page. If writing fails, the page is
  // still written without the link and the result is false.
  if (!summary.Boxes.empty()) {
    // Every failing channel beside the page, linked by its name alone.
    const std::string csvPath = FailuresCsvPathBeside(options.HtmlFile);
    for (const CsvFile& file : RunCsvFiles(reports)) {
      if (file.Name != "failures.csv") continue;
      if (WriteWholeFile(csvPath, file.Bytes)) {
        page.FailuresCsvLink = LastPathPart(csvPath);
      } else {
        Problem(csvPath, "cannot be written");
        ok = false;
      }
    }
  }
  // history is null when no history file was given, and the page then has no comparison. A history
  // error also leaves the comparison empty, but the page is still written.
  if (history != nullptr) {
    try {
      page.Comparison = CompareWithHistory(*history, reports, summary);
    } catch (const HistoryError& error) {
      Problem(ShownLocation(options.HistoryFile), error.what());
      ok = false;
    }
  }
  // A page that is written returns the earlier result, so a failed CSV still makes the result
  // false.
  if (WriteWholeFile(options.HtmlFile, DayReportHtml(reports, summary, charts, page))) return ok;
  Problem(options.HtmlFile, "cannot be written");
  return false;
}

}  // namespace

// Holds the store that Prepare opens, so Write records into it and the day report then reads it
// back. Without Prepare, or without a history file, it stays null and both steps that use it are
// skipped.
struct NativeOutputs::State {
  std::unique_ptr<HistoryStore> History;
};

NativeOutputs::NativeOutputs() : state_(std::make_unique<State>()) {}
NativeOutputs::~NativeOutputs() = default;

// main calls this before any analysis, so a history that cannot be opened stops the run before any
// file is read.
bool NativeOutputs::Prepare(const RunOptions& options) {
  if (options.HistoryFile.empty()) return true;
  try {
    state_->History = OpenHistoryStore(options.HistoryFile, HistoryAccess::Record);
  } catch (const HistoryError& error) {
    Problem(ShownLocation(options.HistoryFile), error.what());
    return false;
  }
  return true;
}

bool NativeOutputs::Write(const RunOptions& options, const std::vector<FileReport>& reports,
                          const RunSummary& summary) {
  bool ok = true;
  // Recording comes before the day report, so CompareWithHistory already sees today's reports in
  // the history.
  if (state_->History) ok = Record(*state_->History, options, reports) && ok;
  if (!options.HtmlFile.empty()) ok = WriteDayReport(options, reports, summary, state_->History.get()) && ok;
  return ok;
}

std::string ReportFingerprint(const FileReader& file) { return FileFingerprint(file); }

namespace {

// Writes the table to standard output (unless the JSON goes there) and
// the JSON text where asked; false when a file cannot be written.
bool WriteAnswerText(const HistoryQueryOptions& options, const std::string& table, const std::string& text) {
  // With JSON sent to standard output, the table is withheld so that standard output holds JSON
  // alone.
  const bool jsonToStandardOutput = options.JsonFile == "-";
  if (!jsonToStandardOutput) std::cout << table << std::flush;
  if (options.JsonFile.empty()) return true;
  if (jsonToStandardOutput) {
    std::cout << text << std::flush;
  } else if (!WriteWholeFile(options.JsonFile, text)) {
    Problem(options.JsonFile, "cannot be written");
    return false;
  }
  return true;
}

bool WriteAnswer(const HistoryQueryOptions& options, const std::string& table, const Json& document) {
  // The JSON text is built only when a JSON file is asked for.
  return WriteAnswerText(options, table, options.JsonFile.empty() ? std::string() : JsonText(document));
}

constexpr int kTrendChartWidth = 900;
constexpr int kTrendChartPanelHeight = 260;

bool WriteBoxChart(const HistoryQueryOptions& options, const BoxHistory& history) {
  const TrendChart chart = BoxHistoryChart(history);
  // The format follows the file name: ".svg" or ".SVG" gives SVG and any other name the other
  // format; a mixed case such as ".Svg" does not count as SVG.
  const bool svg = options.ChartFile.size() >= 4 &&
                   (options.ChartFile.substr(options.ChartFile.size() - 4) == ".svg" ||
                    options.ChartFile.substr(options.ChartFile.size() - 4) == ".SVG");
  // The height grows with the panels, at least one: three panels give 80 + 3 × 260 = 860.
  const int height = 80 + kTrendChartPanelHeight * static_cast<int>(std::max<std::size_t>(chart.Panels.size(), 1));
  const std::string bytes = DrawTrendChartFile(chart, svg, kTrendChartWidth, height);
  if (bytes.empty()) {
    Problem(options.ChartFile, "the chart could not be drawn");
    return false;
  }
  if (!WriteWholeFile(options.ChartFile, bytes)) {
    Problem(options.ChartFile, "cannot be written");
    return false;
  }
  return true;
}

}  // namespace

// Answers one question, picked in this order: one box's history (with a chart when asked), the
// HTML page, the watch list, or else the trends and labels of the failing boxes. Any HistoryError
// ends with one line naming the database and the failed exit code.
int RunHistoryQuery(const HistoryQueryOptions& options) {
  try {
    const std::unique_ptr<HistoryStore> store = OpenHistoryStore(options.Database, HistoryAccess::Read);
    const ReportQuery reports{options.TestName, options.SinceDay, options.Crew};
    bool written = true;
    if (options.Box) {
      const BoxHistory history = ReadBoxHistory(*store, *options.Box, reports);
      written = WriteAnswer(options, BoxHistoryTable(history), BoxHistoryDocument(history));
      if (!options.ChartFile.empty()) written = WriteBoxChart(options, history) && written;
    } else if (!options.HtmlFile.empty()) {
      const std::string html = HistoryPageHtml(ReadHistoryPage(*store, reports));
      if (!WriteWholeFile(options.HtmlFile, html)) {
        Problem(options.HtmlFile, "cannot be written");
        written = false;
      }
    } else if (options.Watch) {
      const std::vector<WatchEntry> list = WatchList(*store, reports);
      written = WriteAnswer(options, WatchTable(list), WatchDocument(list));
    } else {
      std::vector<float> boxes;
      for (const FailingBoxSummary& box :
           store->FailingBoxes({std::nullopt, options.TestName, options.SinceDay, options.Crew})) {
        boxes.push_back(box.Box);
      }
      const std::vector<BoxTestLabel> labels = RecurrenceLabels(*store, reports, boxes);
      // Each box's trend is read from the store only when the writer asks for it; a box whose
      // failures give no trend gets an empty BoxTrend.
      const TrendOfBox trendOf = [&](float box) {
        std::vector<BoxTrend> trends =
            BoxTrends(store->Failures({box, options.TestName, options.SinceDay, options.Crew}));
        return trends.empty() ? BoxTrend{} : std::move(trends.front());
      };
      const bool jsonToStandardOutput = options.JsonFile == "-";
      if (!jsonToStandardOutput) {
        WriteTrendTable(boxes, trendOf, labels,
                        [](const std::string& piece) { return static_cast<bool>(std::cout << piece << std::flush); });
      }
      if (!options.JsonFile.empty()) {
        // The JSON a piece at a time: a history of many failures gives a
        // long text.
        bool firstPiece = true;
        // The first piece creates or replaces the file and later pieces are appended, so an older
        // file's content never stays in front.
        const TextSink sink = [&](const std::string& piece) {
          if (jsonToStandardOutput) return static_cast<bool>(std::cout << piece << std::flush);
          const bool ok = firstPiece ? WriteWholeFile(options.JsonFile, piece) : AppendToFile(options.JsonFile, piece);
          firstPiece = false;
          return ok;
        };
        // A false result means some piece could not be written, whether to the file or to standard
        // output, and the whole answer counts as unwritten.
        if (!WriteTrendJson(boxes, trendOf, labels, sink)) {
          Problem(options.JsonFile, "cannot be written");
          written = false;
        }
      }
    }
    return written ? kExitInSpecification : kExitFailed;
  } catch (const HistoryError& error) {
    Problem(ShownLocation(options.Database), error.what());
    return kExitFailed;
  }
}

}  // namespace vorna
