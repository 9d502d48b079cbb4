/*
 * Builds the run's summary: report counts, the exit code, and every failing channel grouped by
 * box. The failures are sorted stably by box number and then cut into runs of equal boxes.
 * BoxReportRows splits each box's failures into one row per report, and FailingChannelCount totals
 * them. Failures refer to reports by their index in the vector given to SummariseRun, so readers
 * must index that same vector.
 */
#include "cli/run_summary.h"

#include <algorithm>
#include <cmath>

#include "cli/exit_codes.h"

namespace vorna {
namespace {

// Box numbers in ascending order; one that is not a number (never read
// from a record line, but kept safe) sorts last.
bool BoxBefore(float a, float b) {
  // A NaN sorts after every number, and two NaNs compare equal; this keeps the order strict and
  // weak, as stable_sort requires.
  if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
  return a < b;
}

}  // namespace

RunSummary SummariseRun(const std::vector<FileReport>& reports) {
  RunSummary summary;
  summary.Files = reports.size();
  // The flag starts true and is cleared by any report that was analysed, refused or of an unknown
  // type. An empty run, or one of only unreadable files and non-reports, therefore fails.
  summary.NoReportFound = true;
  struct Entry {
    float Box;
    BoxFailure Failure;
  };
  std::vector<Entry> entries;
  for (std::size_t index = 0; index < reports.size(); ++index) {
    const FileReport& report = reports[index];
    const AnalysisOutcome status = report.Analysis.Outcome;
    if (status == AnalysisOutcome::Analysed) ++summary.Analysed;
    if (status == AnalysisOutcome::RefusedType) ++summary.NotAnalysed;
    if (status == AnalysisOutcome::Analysed || status == AnalysisOutcome::RefusedType || status == AnalysisOutcome::UnknownType) {
      summary.NoReportFound = false;
    }
    if (IsFailure(report)) ++summary.Failed;
    if (report.Analysis.OutOfSpecFound()) summary.OutOfSpecification = true;
    for (const OutOfSpecBox& box : report.Analysis.OutOfSpecBoxes) {
      for (const OutOfSpecChannel& channel : box.Channels) {
        entries.push_back({box.BoxNumber, {index, channel.Channel, channel.Value}});
      }
    }
  }
  // Stable: failures of one box stay in report and file order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return BoxBefore(a.Box, b.Box); });
  for (const Entry& entry : entries) {
    // Two boxes are the same when neither sorts before the other, so all NaN boxes fall into one
    // group.
    const bool sameBox = !summary.Boxes.empty() && !BoxBefore(summary.Boxes.back().Box, entry.Box) &&
                         !BoxBefore(entry.Box, summary.Boxes.back().Box);
    if (!sameBox) summary.Boxes.push_back({entry.Box, {}});
    summary.Boxes.back().Failures.push_back(entry.Failure);
  }

  // Failures, and runs with no report, come before out-of-spec results: one failed file makes the
  // exit code kExitFailed even when other boxes are out of specification.
  if (summary.Failed > 0 || summary.NoReportFound) {
    summary.ExitCode = kExitFailed;
  } else if (summary.OutOfSpecification) {
    summary.ExitCode = kExitOutOfSpecification;
  } else {
    summary.ExitCode = kExitInSpecification;
  }
  return summary;
}

std::vector<BoxReportRow> BoxReportRows(const RunSummary& summary) {
  std::vector<BoxReportRow> rows;
  for (const FailingBox& box : summary.Boxes) {
    for (std::size_t f = 0; f < box.Failures.size(); ++f) {
      const BoxFailure& failure = box.Failures[f];
      // A new row starts at each change of report within a box. For box 12 failing in reports 0, 0
      // and 2, this gives a first row for report 0 with two channels and a second row for report 2
      // with one.
      if (f == 0 || failure.Report != box.Failures[f - 1].Report) {
        rows.push_back({box.Box, f == 0, failure.Report, {}});
      }
      rows.back().Failures.push_back(failure);
    }
  }
  return rows;
}

std::size_t FailingChannelCount(const RunSummary& summary) {
  std::size_t channels = 0;
  for (const FailingBox& box : summary.Boxes) channels += box.Failures.size();
  return channels;
}

}  // namespace vorna
