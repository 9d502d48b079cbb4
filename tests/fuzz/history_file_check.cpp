#include "tests/fuzz/history_file_check.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "history/box_history.h"
#include "history/history_copy.h"
#include "history/history_store.h"
#include "history/watch_list.h"
#include "io/file_access.h"

namespace vorna::fuzzing {
namespace {

// A small bound on the work per input: a mutated file may claim millions of
// reports.
constexpr std::size_t kMostReports = 64;

// Reads everything `store` holds that the command would read.
void ReadEverything(HistoryStore& store) {
  const std::vector<StoredReport> reports = store.AllReports();
  std::vector<float> boxes;
  for (std::size_t index = 0; index < reports.size() && index < kMostReports; ++index) {
    const StoredReport& report = reports[index];
    for (const BoxValues& box : store.ReportBoxes(report.Id)) {
      if (boxes.size() < 8) boxes.push_back(box.BoxNumber);
    }
    for (const RecordedFailure& failure : store.ReportFailures(report.Id)) {
      if (boxes.size() < 8) boxes.push_back(failure.Box);
    }
  }
  for (const FailingBoxSummary& box : store.FailingBoxes({})) {
    if (boxes.size() < 12) boxes.push_back(box.Box);
  }
  for (const float box : boxes) {
    store.Failures({box, "", "", ""});
    ReadBoxHistory(store, box, {});
  }
  RecurrenceLabels(store, {}, boxes);
  if (reports.size() <= kMostReports) WatchList(store, {});
  // What push hands to the other store.
  StoreFeed feed(store, std::vector<StoredReport>(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(
                                                                        std::min(reports.size(), kMostReports))),
                 "crew");
  RecordedReport report;
  while (feed.Next(report)) {
  }
}

}  // namespace

std::string CheckHistoryFile(std::string_view bytes) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vorna-fuzz-history-" + std::to_string(std::rand()) + ".db")).string();
  if (!WriteWholeFile(path, std::string(bytes))) return "the history file could not be written";
  for (const HistoryAccess access : {HistoryAccess::Read, HistoryAccess::Export}) {
    try {
      const std::unique_ptr<HistoryStore> store = OpenHistoryStore(path, access);
      ReadEverything(*store);
    } catch (const HistoryError&) {
      // Refused with a reason: what a damaged file must give.
    }
  }
  if (ReadWholeFile(path) != bytes) return "reading the history changed its file";
  return {};
}

}  // namespace vorna::fuzzing
