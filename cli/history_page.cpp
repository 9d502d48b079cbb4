/*
 * Reads and renders the history page. ReadHistoryPage runs separate store queries for each section
 * and fills a HistoryPage, which HistoryPageHtml turns into one HTML page with an embedded style
 * sheet and inline SVG charts. The sections are the watch list with a small trend chart per
 * channel, the recurring and relapsed boxes, each test type's daily share of channels in
 * specification, and the boxes that failed on the most days with the crew that had each last.
 * WatchTrends and MostDaysCrews are filled in step with Watch and MostDays, and the HTML reads
 * them at the same index.
 */
#include "cli/history_page.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cli/html_text.h"
#include "cli/version.h"
#include "history/report_days.h"
#include "numbers/shortest_float_text.h"

namespace vorna {
namespace {

// Charts flow in a grid of columns at least 320 px wide. Printed on A4 portrait, table rows and
// charts do not break across pages, and table headings repeat on each page.
constexpr const char* kStyle = R"(
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; color: #000; margin: 16px; }
h1 { font-size: 16pt; margin: 0 0 4px 0; }
h2 { font-size: 12pt; margin: 18px 0 6px 0; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; vertical-align: middle; }
th { background: #e8e8e8; }
td.number { text-align: right; white-space: nowrap; }
td.date { white-space: nowrap; }
svg.trend { display: block; }
div.charts { display: grid; grid-template-columns: repeat(auto-fill, minmax(320px, 1fr)); gap: 12px; }
figure.chart { margin: 0; }
figure.chart figcaption { font-weight: bold; margin-bottom: 4px; font-size: 9pt; }
figure.chart svg { display: block; width: 100%; height: auto; border: 1px solid #999; }
@page { size: A4 portrait; margin: 12mm; }
@media print { body { margin: 0; } tr, figure.chart { break-inside: avoid; } thead { display: table-header-group; } }
)";



// A coordinate with one decimal at most.
std::string Coordinate(double value) {
  // Rounds to tenths before the float conversion so that coordinates print short; e.g. 12.345
  // becomes 12.3.
  const double rounded = std::round(value * 10) / 10;
  return ShortestFloatText(static_cast<float>(rounded));
}

// The lowest and highest of `values` and `also`, widened when they are one.
std::pair<double, double> RangeOf(const std::vector<double>& values, double also) {
  // Starts from `also` so that the limit is always inside the range, and skips non-finite values
  // (days with no value). When every value equals the limit, or no finite value exists, the range
  // is widened by 1 on each side; e.g. limit 5 alone gives 4 to 6, so the scale never divides by
  // zero.
  double low = also, high = also;
  for (const double value : values) {
    if (!std::isfinite(value)) continue;
    low = std::min(low, value);
    high = std::max(high, value);
  }
  if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  return {low, high};
}

// A small chart of a channel's recent days: its values as a line and its
// limit as a red line.
std::string TrendSvg(const WatchTrend& trend) {
  constexpr double kWidth = 160, kHeight = 40, kMargin = 3;
  const auto [low, high] = RangeOf(trend.Values, trend.Limit);
  // Puts `high` at the top margin and `low` at the bottom: y = 3 + (high - v) / (high - low) * 34.
  // E.g. with 4 to 6, the value 5 lands at 3 + 0.5 * 34 = 20.
  const auto y = [&, low = low, high = high](double value) {
    return kMargin + (high - value) / (high - low) * (kHeight - 2 * kMargin);
  };
  const std::size_t count = trend.Values.size();
  const auto x = [&](std::size_t index) {
    // Spaces points evenly between the margins. A single point sits at the centre, 80, which also
    // avoids dividing by count - 1 = 0.
    return count < 2 ? kWidth / 2 : kMargin + static_cast<double>(index) * (kWidth - 2 * kMargin) / static_cast<double>(count - 1);
  };
  std::string points;
  for (std::size_t index = 0; index < count; ++index) {
    // Missing days are left out, so the polyline joins the values on either side of a gap.
    if (!std::isfinite(trend.Values[index])) continue;
    if (!points.empty()) points += ' ';
    points += Coordinate(x(index)) + "," + Coordinate(y(trend.Values[index]));
  }
  // The limit line spans the full width, margins included.
  const std::string limitY = Coordinate(y(trend.Limit));
  return "<svg class=\"trend\" xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"40\" viewBox=\"0 0 160 40\">"
         "<line x1=\"0\" y1=\"" + limitY + "\" x2=\"160\" y2=\"" + limitY +
         "\" stroke=\"#e00000\" stroke-width=\"1\"/><polyline fill=\"none\" stroke=\"#0050c0\" stroke-width=\"1.5\" points=\"" +
         points + "\"/></svg>";
}

// A test type's share in specification by day as a line, 0 to 100 %.
std::string ShareSvg(const ShareByDay& share) {
  constexpr double kWidth = 600, kHeight = 180, kLeft = 40, kRight = 10, kTop = 10, kBottom = 24;
  const auto lowest = std::min_element(share.Shares.begin(), share.Shares.end());
  // From the next 10 % below the lowest share to 100 %.
  const double low = lowest == share.Shares.end() ? 0 : std::max(0.0, std::floor(*lowest / 10 - 0.001) * 10);
  // The plot is 180 - 10 - 24 = 146 units high, with 100 % at its top.
  const auto y = [&](double value) { return kTop + (100 - value) / (100 - low) * (kHeight - kTop - kBottom); };
  const std::size_t count = share.Shares.size();
  const auto x = [&](std::size_t index) {
    // A single day sits at the plot's centre, (40 + 600 - 10) / 2 = 315.
    return count < 2 ? (kLeft + kWidth - kRight) / 2
                     : kLeft + static_cast<double>(index) * (kWidth - kLeft - kRight) / static_cast<double>(count - 1);
  };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"180\" viewBox=\"0 0 600 180\""
                    " font-family=\"Liberation Sans, Arial, sans-serif\" font-size=\"14\">";
  // Draws three gridlines: the floor, the midpoint and 100 %; e.g. a floor of 80 gives 80, 90 and
  // 100.
  for (const double tick : {low, (low + 100) / 2, 100.0}) {
    const std::string tickY = Coordinate(y(tick));
    svg += "<line x1=\"" + Coordinate(kLeft) + "\" y1=\"" + tickY + "\" x2=\"" + Coordinate(kWidth - kRight) + "\" y2=\"" +
           tickY + "\" stroke=\"#ddd\"/><text x=\"" + Coordinate(kLeft - 4) + "\" y=\"" + tickY +
           "\" text-anchor=\"end\" dominant-baseline=\"middle\">" + ShortestFloatText(static_cast<float>(tick)) +
           "%</text>";
  }
  // Dates grows in step with Shares in ReadHistoryPage, so a non-empty series has a first and a
  // last date to label the axis ends.
  if (count > 0) {
    svg += "<text x=\"" + Coordinate(kLeft) + "\" y=\"" + Coordinate(kHeight - 6) + "\">" + share.Dates.front() + "</text>";
    svg += "<text x=\"" + Coordinate(kWidth - kRight) + "\" y=\"" + Coordinate(kHeight - 6) + "\" text-anchor=\"end\">" +
           share.Dates.back() + "</text>";
  }
  std::string points;
  for (std::size_t index = 0; index < count; ++index) {
    if (!points.empty()) points += ' ';
    points += Coordinate(x(index)) + "," + Coordinate(y(share.Shares[index]));
  }
  svg += "<polyline fill=\"none\" stroke=\"#0050c0\" stroke-width=\"1.5\" points=\"" + points + "\"/>";
  return svg + "</svg>";
}


}  // namespace

// Every section is narrowed by the query's since-day and crew. The watch trends use each entry's
// own test, and the other sections use the query's test.
HistoryPage ReadHistoryPage(HistoryStore& store, const ReportQuery& query) {
  HistoryPage page;
  const std::vector<WatchEntry> watch = WatchList(store, query);
  page.WatchTotal = watch.size();
  // Keeps at most kHistoryPageWatchEntries entries; WatchTotal remembers the full count for the
  // note about more channels.
  page.Watch.assign(watch.begin(), watch.begin() + static_cast<std::ptrdiff_t>(std::min(watch.size(), kHistoryPageWatchEntries)));
  for (const WatchEntry& entry : page.Watch) {
    WatchTrend trend;
    trend.Limit = entry.Limit;
    const BoxHistory history = ReadBoxHistory(store, entry.Box, {entry.TestName, query.SinceDay, query.Crew});
    for (const BoxTestDays& test : history.Tests) {
      // Only the test matching the entry contributes. Of its days, only the last
      // kHistoryPageTrendDays are kept, or all of them when there are fewer.
      if (!SameTest(test.TestName, entry.TestName)) continue;
      const std::size_t first = test.Days.size() > kHistoryPageTrendDays ? test.Days.size() - kHistoryPageTrendDays : 0;
      for (std::size_t index = first; index < test.Days.size(); ++index) {
        const BoxDay& day = test.Days[index];
        // Channel is 1-based. A value is scaled by its day's ValueScale into the limit's units,
        // and NaN marks a day the chart skips.
        const std::optional<float>& value = day.Values[static_cast<std::size_t>(entry.Channel - 1)];
        trend.Values.push_back(value ? static_cast<double>(*value) * day.ValueScale : NAN);
      }
    }
    page.WatchTrends.push_back(std::move(trend));
  }
  const std::vector<FailingBoxSummary> failing = store.FailingBoxes({std::nullopt, query.TestName, query.SinceDay, query.Crew});
  std::vector<float> boxes;
  for (const FailingBoxSummary& box : failing) boxes.push_back(box.Box);
  // Of the labels for every failing box, only Recurring and Relapsed are kept for the page.
  for (const BoxTestLabel& label : RecurrenceLabels(store, query, boxes)) {
    if (label.Label == RecurrenceLabel::Recurring || label.Label == RecurrenceLabel::Relapsed) {
      page.Recurring.push_back(label);
    }
  }
  // Takes the first kHistoryPageMostDaysBoxes summaries in the order the store returns them.
  page.MostDays.assign(failing.begin(), failing.begin() + static_cast<std::ptrdiff_t>(std::min(failing.size(), kHistoryPageMostDaysBoxes)));
  for (const FailingBoxSummary& box : page.MostDays) {
    // A box moves between crews: the one that has it now is the one to call.
    const std::vector<StoredFailure> failures = store.Failures({box.Box, query.TestName, query.SinceDay, query.Crew});
    // max_element keeps the first of equal latest days. A box with no failures gets an empty crew,
    // so MostDaysCrews stays aligned with MostDays.
    const auto latest = std::max_element(failures.begin(), failures.end(),
                                         [](const StoredFailure& one, const StoredFailure& other) { return one.Day < other.Day; });
    page.MostDaysCrews.push_back(latest == failures.end() ? std::string() : latest->Crew);
  }
  // Each test type's share by day: the day's reports taken together.
  const std::vector<StoredReport> reports = store.DatedReports(query);
  // Each test day is a run of reports from First to First + Count. A new series starts whenever
  // the test differs from the last series', so consecutive days of one test extend the same
  // series.
  for (const TestDay& testDay : TestDays(reports)) {
    const StoredReport& first = reports[testDay.First];
    if (page.Shares.empty() || !SameTest(page.Shares.back().TestName, first.TestName)) {
      page.Shares.push_back({first.TestName, {}, {}});
    }
    std::int64_t values = 0, inSpec = 0;
    for (std::size_t index = testDay.First; index < testDay.First + testDay.Count; ++index) {
      values += reports[index].Values;
      inSpec += reports[index].InSpec;
    }
    // A day with no values adds no point, since its share would divide by zero; a series left
    // empty is skipped on the page. E.g. 45 in specification out of 50 values gives 90.
    if (values == 0) continue;
    page.Shares.back().Dates.push_back(first.TestDate);
    page.Shares.back().Shares.push_back(100.0 * static_cast<double>(inSpec) / static_cast<double>(values));
  }
  // When reports exist, this title is replaced by the dates of the earliest and latest Day texts.
  // On equal Days, the later report's date wins for both ends.
  page.Title = reports.empty() ? "History" : "History " + reports.front().TestDate + " to " + reports.back().TestDate;
  if (!reports.empty()) {
    std::string firstDay = reports.front().Day, lastDay = reports.front().Day, firstDate, lastDate;
    for (const StoredReport& report : reports) {
      if (report.Day <= firstDay) { firstDay = report.Day; firstDate = report.TestDate; }
      if (report.Day >= lastDay) { lastDay = report.Day; lastDate = report.TestDate; }
    }
    page.Title = "History " + firstDate + " to " + lastDate;
  }
  return page;
}

// Titles, test names, units and crews pass through HtmlEscaped; numbers, dates and the generated
// charts are inserted directly.
std::string HistoryPageHtml(const HistoryPage& page) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                     HtmlEscaped(page.Title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                     HtmlEscaped(page.Title) + "</h1>\n<p>Made by " + kProgramName + " " + kProgramVersion + ".</p>\n";

  html += "<h2>Watch list</h2>\n";
  if (page.Watch.empty()) {
    html += "<p>No channel moves toward a limit.</p>\n";
  } else {
    html += "<table id=\"watch\">\n<thead><tr><th>Box</th><th>Test</th><th>Ch</th><th>Recent days</th><th>Latest</th>"
            "<th>Value</th><th>Limit</th><th>Since</th><th>Crossing</th><th>Crew</th></tr></thead>\n<tbody>\n";
    for (std::size_t index = 0; index < page.Watch.size(); ++index) {
      const WatchEntry& entry = page.Watch[index];
      const std::string unit = entry.Unit.empty() ? "" : " " + HtmlEscaped(entry.Unit);
      // WatchTrends[index] is the trend that ReadHistoryPage built for this same entry.
      html += "<tr>" + HtmlCell(ShortestFloatText(entry.Box), "number") + HtmlCell(HtmlEscaped(entry.TestName)) +
              HtmlCell(std::to_string(entry.Channel), "number") + HtmlCell(TrendSvg(page.WatchTrends[index])) +
              HtmlCell(entry.LatestDate, "date") + HtmlCell(ShortestFloatText(entry.LatestValue) + unit, "number") +
              HtmlCell(std::string(entry.TowardHigh ? "high " : "low ") + ShortestFloatText(entry.Limit) + unit, "number") +
              HtmlCell(entry.SinceDate, "date") + HtmlCell(entry.CrossingDate.value_or("-"), "date") +
              HtmlCell(HtmlEscaped(entry.Crew)) + "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    // Appears only when entries were cut off, and says how many remain off the page.
    if (page.WatchTotal > page.Watch.size()) {
      html += "<p id=\"more-watch\">" + CountedNoun(page.WatchTotal - page.Watch.size(), "more channel", "more channels") +
              " on the watch list (<code>vorna-analyse history FILE --watch</code> lists them all).</p>\n";
    }
  }

  html += "<h2>Recurring and relapsed boxes</h2>\n";
  if (page.Recurring.empty()) {
    html += "<p>No box fails again.</p>\n";
  } else {
    html += "<table id=\"recurring\">\n<thead><tr><th>Box</th><th>Test</th><th>Label</th></tr></thead>\n<tbody>\n";
    for (const BoxTestLabel& label : page.Recurring) {
      html += "<tr>" + HtmlCell(ShortestFloatText(label.Box), "number") + HtmlCell(HtmlEscaped(label.TestName)) +
              HtmlCell(std::string(RecurrenceLabelName(label.Label))) + "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
  }

  html += "<h2>Share of channels in specification by day</h2>\n<div class=\"charts\">\n";
  for (const ShareByDay& share : page.Shares) {
    if (share.Shares.empty()) continue;
    html += "<figure class=\"chart\">\n<figcaption>" + HtmlEscaped(share.TestName) + "</figcaption>\n" + ShareSvg(share) +
            "</figure>\n";
  }
  html += "</div>\n";

  html += "<h2>Boxes that failed on the most days</h2>\n";
  if (page.MostDays.empty()) {
    html += "<p>No box failed in the recorded runs.</p>\n";
  } else {
    html += "<table id=\"most-days\">\n<thead><tr><th>Box</th><th>Days</th><th>First</th><th>Last</th><th>Crew</th></tr></thead>\n"
            "<tbody>\n";
    for (std::size_t index = 0; index < page.MostDays.size(); ++index) {
      const FailingBoxSummary& box = page.MostDays[index];
      // MostDaysCrews[index] is the crew of this box's latest failure, or empty when none was
      // found.
      html += "<tr>" + HtmlCell(ShortestFloatText(box.Box), "number") + HtmlCell(std::to_string(box.FailingDays), "number") +
              HtmlCell(box.FirstDate, "date") + HtmlCell(box.LastDate, "date") +
              HtmlCell(HtmlEscaped(page.MostDaysCrews[index])) + "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
  }
  return html + "</body>\n</html>\n";
}

}  // namespace vorna
