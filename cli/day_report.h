#pragma once
// The day report: one HTML page (no scripts, nothing fetched) that reads
// at a glance at any crew size: the day's verdict on top (boxes tested and
// out of specification, each test type's share in specification and its
// failing boxes, and the change since the day before when a history is
// kept), then the boxes to act on, one row per box, the worst first and
// as many as asked, with a link to a CSV of every failing channel beside
// the page, then the reports and their charts as small multiples. Printed,
// it gives A4 pages, the charts on landscape ones.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/file_report.h"
#include "cli/run_summary.h"

namespace vorna {

// How the day compares with the day before in the history the run records
// into: the day's failing boxes by their label, and the day's boxes on the
// watch list.
struct DayComparison {
  std::vector<float> NewBoxes, RecurringBoxes, RelapsedBoxes, FixedBoxes;
  std::vector<float> WatchedBoxes;
};

struct DayReportOptions {
  std::size_t MostBoxes = 500;         // rows of the boxes to act on
  std::string FailuresCsvLink;         // relative link to the CSV of every failing channel; empty: none
  std::optional<DayComparison> Comparison;
};

// The name of the CSV of every failing channel beside the page `htmlPath`:
// its name without ".html" or ".htm", then ".failures.csv".
std::string FailuresCsvPathBeside(const std::string& htmlPath);

// The page for `reports`; `charts` holds one SVG document per report
// (empty for a report that was not analysed or whose chart failed).
std::string DayReportHtml(const std::vector<FileReport>& reports, const RunSummary& summary,
                          const std::vector<std::string>& charts, const DayReportOptions& options);

// `svg` (an SVG document) as an element to place in a page: anything
// before its <svg tag (an XML declaration) dropped, and every id and
// reference to one inside its tags prefixed with `prefix`, so that several
// charts in one page keep their own glyphs and clips where their documents
// name any (Cairo's do; the SVG canvas's name nothing and pass through).
std::string InlineSvg(const std::string& svg, const std::string& prefix);

}  // namespace vorna
