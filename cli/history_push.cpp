/*
 * Copies a crew's history file into another history. It opens the file for export and reads all of
 * its reports, refuses when some of them carry no crew name and no crew is given, and then records
 * them through a StoreFeed into the location opened for recording. A failure at any step ends with
 * one line on standard error and the failed exit code.
 */
#include "cli/history_push.h"

#include <iostream>
#include <memory>

#include "cli/exit_codes.h"
#include "cli/version.h"
#include "history/history_copy.h"
#include "history/history_location.h"
#include "history/history_store.h"

namespace vorna {
namespace {

int Refused(const std::string& about, const std::string& reason) {
  std::cerr << kProgramName << ": " << about << ": " << reason << "\n";
  return kExitFailed;
}

}  // namespace

int RunHistoryPush(const HistoryPushOptions& options) {
  std::unique_ptr<HistoryStore> from;
  std::vector<StoredReport> reports;
  try {
    from = OpenHistoryStore(options.File, HistoryAccess::Export);
    reports = from->AllReports();
  } catch (const HistoryError& error) {
    return Refused(options.File, error.what());
  }
  // Every report is checked before the destination is opened, so a file with unnamed reports
  // leaves the destination untouched.
  if (options.Crew.empty()) {
    std::size_t unnamed = 0;
    for (const StoredReport& report : reports) unnamed += report.Crew.empty() ? 1 : 0;
    if (unnamed > 0) {
      return Refused(options.File, std::to_string(unnamed) + " of its reports carry no crew name: give --crew NAME");
    }
  }
  const std::string shown = ShownLocation(options.Location);
  const std::size_t total = reports.size();
  StoreFeed feed(*from, std::move(reports), options.Crew);
  std::size_t added = 0;
  try {
    added = OpenHistoryStore(options.Location, HistoryAccess::Record)->Record(feed, "");
  } catch (const HistoryError& error) {
    // When the feed says its source failed, the line names the file; otherwise it names the
    // location as ShownLocation gives it.
    return Refused(feed.SourceFailed() ? options.File : shown, error.what());
  }
  std::cout << options.File << ": " << added << " of " << total << " reports added to " << shown << "\n";
  return kExitInSpecification;
}

}  // namespace vorna
