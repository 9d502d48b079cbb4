/*
 * Builds one self-contained HTML day report: a verdict with a table per test type, an optional
 * comparison with the day before, the failing boxes ranked by how many test types they fail, a
 * table of all reports, and each chart's SVG inlined. TestTypesOf gives every analysed report the
 * index of its test type, and BoxesSection uses those indexes to place failures in columns. Charts
 * are matched to reports by position. The embedded style sets one column on screen and, for print,
 * portrait pages for the tables with each chart on a landscape page of its own.
 */
#include "cli/day_report.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_set>

#include "base/utf8_text.h"
#include "cli/html_text.h"
#include "cli/version.h"
#include "numbers/share_text.h"
#include "numbers/shortest_float_text.h"
#include "testfile/test_date.h"

namespace vorna {
namespace {

// Screen: one column of sections. Print: A4 portrait for the tables, each
// chart on a landscape page of its own.
constexpr const char* kStyle = R"(
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; color: #000; margin: 16px; }
h1 { font-size: 16pt; margin: 0 0 4px 0; }
h2 { font-size: 12pt; margin: 18px 0 6px 0; }
p.summary { margin: 0 0 12px 0; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; vertical-align: top; }
th { background: #e8e8e8; }
td.number { text-align: right; }
td.number, td.date { white-space: nowrap; }
tr.out_of_spec td.status { background: #ffd0d0; }
tr.in_spec td.status { background: #d0f0d0; }
tr.problem td.status { background: #ffe8a0; }
tr.not_analysed td.status { background: #eeeeee; }
p.verdict { font-size: 12pt; margin: 0 0 8px 0; }
span.bar { display: inline-block; width: 120px; height: 10px; background: #ffd0d0; vertical-align: middle; }
span.bar span { display: block; height: 10px; background: #4a9a4a; }
table.boxes { table-layout: fixed; width: 100%; }
table.boxes th, table.boxes td { overflow: hidden; text-overflow: ellipsis; }
table.boxes th:nth-child(-n+2) { width: 4.5em; }
table.boxes td.fail { background: #ffd0d0; white-space: nowrap; }
table.boxes th.test { font-size: 8pt; font-weight: normal; }
ul.labels { margin: 0; padding-left: 18px; }
div.charts { display: grid; grid-template-columns: repeat(auto-fill, minmax(300px, 1fr)); gap: 12px; }
figure.chart { margin: 0; }
figure.chart figcaption { font-weight: bold; margin-bottom: 4px; font-size: 9pt; }
figure.chart svg { display: block; width: 100%; height: auto; border: 1px solid #999; }
@page { size: A4 portrait; margin: 12mm; }
@page charts { size: A4 landscape; margin: 10mm; }
@media print {
  body { margin: 0; }
  tr, figure.chart { break-inside: avoid; }
  thead { display: table-header-group; }
  div.charts { display: block; }
  figure.chart { page: charts; break-before: page; margin: 0; }
  figure.chart svg { max-width: none; width: auto; height: 170mm; border: none; }
}
)";




// The dates of the analysed reports: "14-03-2026", or "12-03-2026 to 14-03-2026".
std::string DatesOf(const std::vector<FileReport>& reports) {
  // The sortable form comes first in each pair, so the set orders the dates by day; one day
  // written in two different ways gives two entries.
  std::set<std::pair<std::string, std::string>> dates;  // sortable day, as written
  for (const FileReport& report : reports) {
    // A date whose sortable form is empty is left out, as is every report that was not analysed.
    const std::string day = SortableDay(report.Analysis.TestDate);
    if (report.Analysis.Outcome == AnalysisOutcome::Analysed && !day.empty()) {
      dates.insert({day, report.Analysis.TestDate});
    }
  }
  if (dates.empty()) return {};
  if (dates.size() == 1) return dates.begin()->second;
  // With several days, only the written forms of the earliest and latest appear, whatever lies
  // between them.
  return dates.begin()->second + " to " + dates.rbegin()->second;
}

std::string SummaryParagraph(const RunSummary& summary, const std::string& program) {
  std::string text = CountedNoun(summary.Files, "file", "files") + ": " + std::to_string(summary.Analysed) +
                     " analysed, " + std::to_string(summary.NotAnalysed) + " not analysed, " +
                     std::to_string(summary.Failed) + " failed. ";
  // Counts failing boxes from summary.Boxes and failing channels through FailingChannelCount.
  text += summary.Boxes.empty() ? std::string("No box out of specification.")
                                : "Out of specification: " + CountedNoun(summary.Boxes.size(), "box", "boxes") + ", " +
                                      CountedNoun(FailingChannelCount(summary), "channel", "channels") + ".";
  return "<p class=\"summary\">" + text + " Made by " + program + ".</p>\n";
}

std::string ReportRows(const std::vector<FileReport>& reports) {
  std::string html;
  for (const FileReport& report : reports) {
    const AnalysisResult& analysis = report.Analysis;
    const AnalysisOutcome status = analysis.Outcome;
    std::string rowClass, statusText, numbers;
    if (status == AnalysisOutcome::Analysed) {
      const std::size_t boxes = analysis.OutOfSpecBoxes.size();
      rowClass = boxes == 0 ? "in_spec" : "out_of_spec";
      statusText = boxes == 0 ? "In specification" : "Out of specification";
      const std::int64_t values = analysis.TotalTraces;
      // Both shares are taken against TotalTraces, the same count shown in the Values cell.
      numbers = HtmlCell(std::to_string(values), "number") +
                HtmlCell(ShareText(analysis.Statistics.DisplayedCount, values) + "%", "number") +
                HtmlCell(ShareText(analysis.Statistics.InSpecCount, values) + "%", "number") +
                HtmlCell(boxes == 0 ? "none" : CountedNoun(boxes, "box", "boxes"));
    } else {
      // A refused type, or an outcome that IsFailure does not count, is shaded grey; any other
      // unanalysed report is shaded as a problem.
      rowClass = status == AnalysisOutcome::RefusedType || !IsFailure(report) ? "not_analysed" : "problem";
      statusText = HtmlEscaped(analysis.Message);
      // The single cell spans the four number columns so the row keeps the header's eight columns.
      numbers = "<td colspan=\"4\"></td>";
    }
    html += "<tr class=\"" + rowClass + "\">" + HtmlCell(HtmlEscaped(report.Input.Path)) + HtmlCell(HtmlEscaped(analysis.TestName)) +
            HtmlCell(HtmlEscaped(analysis.TestDate), "date") + HtmlCell(statusText, "status") + numbers + "</tr>\n";
  }
  return html;
}

// One test type of the day: its reports taken together.
struct TestTypeDay {
  std::string Name;
  std::size_t Reports = 0;
  std::int64_t Values = 0, InSpec = 0;
  // A set, so a box failing in several reports of one type is counted once.
  std::set<float> FailingBoxes;
};

// The analysed test types in the order they first come, and the index of
// each report's among them.
std::vector<TestTypeDay> TestTypesOf(const std::vector<FileReport>& reports, std::vector<std::size_t>& typeOfReport) {
  std::vector<TestTypeDay> types;
  typeOfReport.assign(reports.size(), 0);
  for (std::size_t index = 0; index < reports.size(); ++index) {
    const AnalysisResult& analysis = reports[index].Analysis;
    if (analysis.Outcome != AnalysisOutcome::Analysed) continue;
    // Types are found by name with a linear search, which keeps them in order of first appearance.
    // A report that was not analysed keeps index 0, the first type, so its entry has meaning only
    // for analysed reports.
    auto found = std::find_if(types.begin(), types.end(),
                              [&](const TestTypeDay& type) { return type.Name == analysis.TestName; });
    if (found == types.end()) found = types.insert(types.end(), TestTypeDay{analysis.TestName, 0, 0, 0, {}});
    typeOfReport[index] = static_cast<std::size_t>(found - types.begin());
    ++found->Reports;
    found->Values += analysis.TotalTraces;
    found->InSpec += analysis.Statistics.InSpecCount;
    for (const OutOfSpecBox& box : analysis.OutOfSpecBoxes) found->FailingBoxes.insert(box.BoxNumber);
  }
  return types;
}

// Distinct box numbers of the analysed reports (their boxes when kept,
// else their failing ones).
std::size_t BoxesTested(const std::vector<FileReport>& reports) {
  // Box numbers are compared exactly as floats, and a box both kept and failing counts once.
  std::unordered_set<float> boxes;
  for (const FileReport& report : reports) {
    if (report.Analysis.Outcome != AnalysisOutcome::Analysed) continue;
    for (const BoxValues& box : report.Analysis.Boxes) boxes.insert(box.BoxNumber);
    for (const OutOfSpecBox& box : report.Analysis.OutOfSpecBoxes) boxes.insert(box.BoxNumber);
  }
  return boxes.size();
}

std::string ShareOf(std::int64_t part, std::int64_t whole) { return ShareText(part, whole) + "%"; }

std::string VerdictSection(const std::vector<FileReport>& reports, const RunSummary& summary,
                           const std::vector<TestTypeDay>& types) {
  const std::size_t tested = BoxesTested(reports);
  const std::size_t failing = summary.Boxes.size();
  // Failed reports are counted among the not analysed here.
  std::string html = "<p class=\"verdict\">" + CountedNoun(summary.Analysed, "report", "reports") + " analysed, " +
                     std::to_string(summary.NotAnalysed + summary.Failed) + " not analysed. <strong>" +
                     CountedNoun(tested, "box", "boxes") + " tested, " + std::to_string(failing) +
                     " out of specification";
  // The share is left out when no box was tested, which avoids dividing by zero.
  if (tested > 0) html += " (" + ShareOf(static_cast<std::int64_t>(failing), static_cast<std::int64_t>(tested)) + ")";
  html += ".</strong></p>\n";
  if (types.empty()) return html;
  html += "<table id=\"test-types\">\n<thead><tr><th>Test</th><th>Reports</th><th>In specification</th><th></th>"
          "<th>Failing boxes</th></tr></thead>\n<tbody>\n";
  for (const TestTypeDay& type : types) {
    // The same share text sets both the cell and the green bar's width: a share of 75 fills 75% of
    // the 120px bar, that is 90px.
    const std::string share = ShareText(type.InSpec, type.Values);
    html += "<tr>" + HtmlCell(HtmlEscaped(type.Name)) + HtmlCell(std::to_string(type.Reports), "number") +
            HtmlCell(share + "%", "number") + "<td><span class=\"bar\"><span style=\"width:" + share +
            "%\"></span></span></td>" + HtmlCell(std::to_string(type.FailingBoxes.size()), "number") + "</tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

std::string BoxList(const std::vector<float>& boxes) {
  // Example: 45 boxes list the first 40 numbers followed by " and 5 more".
  constexpr std::size_t kShown = 40;
  std::string text;
  for (std::size_t index = 0; index < boxes.size() && index < kShown; ++index) {
    if (index > 0) text += ", ";
    text += ShortestFloatText(boxes[index]);
  }
  if (boxes.size() > kShown) text += " and " + std::to_string(boxes.size() - kShown) + " more";
  return text;
}

std::string ComparisonSection(const DayComparison& comparison) {
  std::string html = "<section id=\"since-yesterday\">\n<h2>Since the day before</h2>\n<ul class=\"labels\">\n";
  // Fixes the order of the five lists; each points into the comparison and is not copied.
  const std::pair<const char*, const std::vector<float>*> rows[] = {
      {"New failures", &comparison.NewBoxes},     {"Recurring", &comparison.RecurringBoxes},
      {"Relapsed", &comparison.RelapsedBoxes},     {"Fixed", &comparison.FixedBoxes},
      {"On the watch list", &comparison.WatchedBoxes}};
  for (const auto& [label, boxes] : rows) {
    html += "<li><strong>" + std::string(label) + ":</strong> " +
            (boxes->empty() ? std::string("none") : CountedNoun(boxes->size(), "box", "boxes") + " (" + BoxList(*boxes) + ")") +
            "</li>\n";
  }
  return html + "</ul>\n</section>\n";
}

// The boxes to act on: one row per box, the boxes failing the most test
// types first, then by number; a cell per test type it fails.
std::string BoxesSection(const std::vector<FileReport>& reports, const RunSummary& summary,
                         const std::vector<TestTypeDay>& types, const std::vector<std::size_t>& typeOfReport,
                         const DayReportOptions& options) {
  std::string html = "<h2>Boxes to act on</h2>\n";
  if (summary.Boxes.empty()) return html + "<p>No box out of specification.</p>\n";
  struct BoxRow {
    const FailingBox* Box;
    std::size_t Types;
  };
  std::vector<BoxRow> rows;
  for (const FailingBox& box : summary.Boxes) {
    std::set<std::size_t> failedTypes;
    // A box's rank is the number of distinct test types among the reports of its failures.
    for (const BoxFailure& failure : box.Failures) failedTypes.insert(typeOfReport[failure.Report]);
    rows.push_back({&box, failedTypes.size()});
  }
  // The sort is stable, so boxes failing the same number of types keep their order in
  // summary.Boxes.
  std::stable_sort(rows.begin(), rows.end(), [](const BoxRow& a, const BoxRow& b) { return a.Types > b.Types; });
  // At most MostBoxes rows are drawn; the rest are only counted in the more-boxes paragraph.
  const std::size_t shown = std::min(rows.size(), options.MostBoxes);
  html += "<table id=\"boxes\" class=\"boxes\">\n<thead><tr><th>Box</th><th>Tests failed</th>";
  for (const TestTypeDay& type : types) html += "<th class=\"test\">" + HtmlEscaped(type.Name) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (std::size_t index = 0; index < shown; ++index) {
    const FailingBox& box = *rows[index].Box;
    // Each test type's failing channels: "1, 3" with the values in the
    // title (a channel failing in two reports of one type is named once).
    std::vector<std::set<std::int32_t>> failedChannels(types.size());
    std::vector<std::string> channels(types.size()), values(types.size());
    for (const BoxFailure& failure : box.Failures) {
      const std::size_t type = typeOfReport[failure.Report];
      const std::string& unit = reports[failure.Report].Analysis.Type.UnitText;
      // The channel set removes repeats and sorts the channels, while the title keeps every
      // failure in order. A channel 3 failing in two reports of one type shows "3" once, with two
      // "3: ..." entries in the title.
      failedChannels[type].insert(failure.Channel);
      if (!values[type].empty()) values[type] += ", ";
      values[type] += std::to_string(failure.Channel) + ": " + ShortestFloatText(failure.Value) +
                      (unit.empty() ? "" : " " + HtmlEscaped(unit));
    }
    for (std::size_t type = 0; type < types.size(); ++type) {
      for (const std::int32_t channel : failedChannels[type]) {
        channels[type] += (channels[type].empty() ? "" : ", ") + std::to_string(channel);
      }
    }
    html += "<tr>" + HtmlCell(ShortestFloatText(box.Box), "number") + HtmlCell(std::to_string(rows[index].Types), "number");
    for (std::size_t type = 0; type < types.size(); ++type) {
      html += channels[type].empty() ? "<td></td>"
                                     : "<td class=\"fail\" title=\"" + values[type] + "\">" + channels[type] + "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
  // The same link serves both closing paragraphs; when none is given, the overflow note ends with
  // a plain full stop.
  const std::string link = options.FailuresCsvLink.empty()
                               ? std::string()
                               : "<a id=\"failures-csv\" href=\"" + HtmlEscaped(options.FailuresCsvLink) + "\">" +
                                     HtmlEscaped(options.FailuresCsvLink) + "</a>";
  if (shown < rows.size()) {
    // The wording is singular or plural by the count of boxes not shown.
    html += "<p id=\"more-boxes\">" + CountedNoun(rows.size() - shown, "more box fails", "more boxes fail") +
            (link.empty() ? std::string(".") : ": every failing channel is in " + link + ".") + "</p>\n";
  } else if (!link.empty()) {
    html += "<p>Every failing channel: " + link + ".</p>\n";
  }
  return html;
}

}  // namespace

std::string InlineSvg(const std::string& svg, const std::string& prefix) {
  // Drops anything before the first "<svg", such as an XML declaration; without one the whole text
  // is kept.
  std::size_t start = svg.find("<svg");
  if (start == std::string::npos) start = 0;
  std::string text;
  // Reserves at least the kept length; each prefix only adds to it.
  text.reserve(svg.size() - start);
  // Cairo names its glyphs, surfaces, clips and masks with id="..." and
  // refers to them as href="#..." or url(#...), always inside a tag; the
  // SVG canvas names nothing, and the texts between tags stay as they are.
  static const std::string_view kReferences[] = {"id=\"", "href=\"#", "url(#"};
  bool inTag = false;
  for (std::size_t at = start; at < svg.size();) {
    const char c = svg[at];
    if (c == '<' || c == '>') inTag = c == '<';
    bool replaced = false;
    for (const std::string_view pattern : kReferences) {
      // id=" counts only after a space or a colon, so id=" inside a longer attribute name is left
      // alone, while url(# counts anywhere in a tag. Example with prefix chart1-: id="g0" becomes
      // id="chart1-g0" and href="#g0" becomes href="#chart1-g0", keeping the ids of several charts
      // on one page apart.
      if (inTag && svg.compare(at, pattern.size(), pattern) == 0 &&
          (svg[at - 1] == ' ' || svg[at - 1] == ':' || pattern[0] == 'u')) {
        text.append(pattern);
        text += prefix;
        at += pattern.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) text += svg[at++];
  }
  return text;
}

std::string FailuresCsvPathBeside(const std::string& htmlPath) {
  std::string base = htmlPath;
  // Only these four spellings are stripped, and at most one of them: "day.html" gives
  // "day.failures.csv", but "day.Html" gives "day.Html.failures.csv".
  for (const char* ending : {".html", ".htm", ".HTML", ".HTM"}) {
    const std::string text(ending);
    // The name must be longer than the ending, so a path that is exactly ".html" keeps it.
    if (base.size() > text.size() && base.compare(base.size() - text.size(), text.size(), text) == 0) {
      base.erase(base.size() - text.size());
      break;
    }
  }
  return base + ".failures.csv";
}

std::string DayReportHtml(const std::vector<FileReport>& reports, const RunSummary& summary,
                          const std::vector<std::string>& charts, const DayReportOptions& options) {
  const std::string dates = DatesOf(reports);
  const std::string title = dates.empty() ? "Day report" : "Day report " + dates;
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                     "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>" + title + "</h1>\n";
  std::vector<std::size_t> typeOfReport;
  const std::vector<TestTypeDay> types = TestTypesOf(reports, typeOfReport);
  html += VerdictSection(reports, summary, types);
  if (options.Comparison) html += ComparisonSection(*options.Comparison);
  html += BoxesSection(reports, summary, types, typeOfReport, options);

  html += "<h2>Reports</h2>\n";
  html += SummaryParagraph(summary, std::string(kProgramName) + " " + kProgramVersion);
  html += "<table class=\"reports\">\n<thead><tr><th>File</th><th>Test</th><th>Date</th>"
          "<th>Status</th><th>Values</th><th>Displayed</th><th>In spec</th><th>Out of spec</th></tr></thead>\n"
          "<tbody>\n" + ReportRows(reports) + "</tbody>\n</table>\n";

  html += "<h2>Charts</h2>\n<div class=\"charts\">\n";
  // Stops at the shorter list and skips empty chart texts. Each chart's ids get the prefix
  // chart<n>-, with n starting at 1.
  for (std::size_t i = 0; i < reports.size() && i < charts.size(); ++i) {
    if (charts[i].empty()) continue;
    const AnalysisResult& analysis = reports[i].Analysis;
    html += "<figure class=\"chart\">\n<figcaption>" + HtmlEscaped(analysis.TestName) + ", " +
            HtmlEscaped(analysis.TestDate) + " &ndash; " + HtmlEscaped(reports[i].Input.Path) + "</figcaption>\n" +
            InlineSvg(charts[i], "chart" + std::to_string(i + 1) + "-") + "</figure>\n";
  }
  html += "</div>\n</body>\n</html>\n";
  return html;
}

}  // namespace vorna
