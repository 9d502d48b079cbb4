/*
 * Formats what the history subcommand answers: the per-box trend as a text table or as JSON, one
 * box's days as a table, a JSON document or a chart, and the watch list as a table or JSON. The
 * two trend writers fetch each box through the TrendOfBox callback only when they reach it. They
 * hand their text to the TextSink whenever it grows to a megabyte, so only the pending piece is
 * held rather than the whole answer. Recurrence labels are matched to a box by exact equality of
 * the float box numbers. The box-history writers read channels 1 to 4 from a four-slot value array
 * and the FailingChannels bitmask.
 */
#include "cli/history_output.h"

#include "cli/text_table.h"
#include "cli/version.h"
#include "numbers/shortest_float_text.h"

namespace vorna {
namespace {


std::string ChannelsText(const TrendEntry& entry) {
  std::string text;
  for (const auto& [channel, value] : entry.Channels) {
    if (!text.empty()) text += ", ";
    text += std::to_string(channel) + ": " + ShortestFloatText(value);
    if (!entry.Unit.empty()) text += " " + entry.Unit;
  }
  return text;
}

}  // namespace

// The labels of `box`, one "label: test" text each.
std::vector<std::string> LabelTexts(float box, const std::vector<BoxTestLabel>& labels) {
  // Scans every label and keeps, in the labels' order, those whose box equals `box` exactly; a box
  // without labels gives an empty list.
  std::vector<std::string> texts;
  for (const BoxTestLabel& label : labels) {
    if (label.Box == box) texts.push_back(std::string(RecurrenceLabelName(label.Label)) + ": " + label.TestName);
  }
  return texts;
}

// Makes two passes over `boxes` with the same row lambda. The first pass only widens the columns
// to fit every row. The second formats the rows at those widths, so the trend of each box is
// fetched twice and its rows are never all held at once.
bool WriteTrendTable(const std::vector<float>& boxes, const TrendOfBox& trendOf,
                     const std::vector<BoxTestLabel>& labels, const TextSink& sink) {
  // With no boxes the sink gets one sentence and no heading, and its result is the answer.
  if (boxes.empty()) return sink("No box failed in the recorded runs.\n");
  using A = Align;
  // Ten alignments, one per heading below, with only Days right-aligned.
  TextTable table({A::Left, A::Right, A::Left, A::Left, A::Left, A::Left, A::Left, A::Left, A::Left, A::Left});
  const std::vector<std::string> heading{"Box", "Days", "First", "Last", "Label", "Date", "Test",
                                         "Channels out of specification", "File", "Crew"};
  // The rows of one box: its trend's reports, then any labels left over.
  const auto eachRow = [&](float box, const std::function<void(const std::vector<std::string>&)>& take) {
    const BoxTrend trend = trendOf(box);
    // The box's label texts fill the Label column beside its entries, one per row. E.g. three
    // entries and five labels give three entry rows, then two rows that hold only a label.
    const std::vector<std::string> labelTexts = LabelTexts(trend.Box, labels);
    std::size_t row = 0;
    for (const TrendEntry& entry : trend.Entries) {
      // Texts in the history are UTF-8 already.
      const bool first = row == 0;
      // Box, days and first and last dates appear only on the box's first row, so the block reads
      // as one group.
      take({first ? ShortestFloatText(trend.Box) : "", first ? std::to_string(trend.FailingDays) : "",
            first ? trend.FirstDate : "", first ? trend.LastDate : "",
            row < labelTexts.size() ? labelTexts[row] : "", entry.TestDate, entry.TestName, ChannelsText(entry),
            entry.File, entry.Crew});
      ++row;
    }
    // Labels beyond the entry count get rows of their own with every other cell empty; a box with
    // no entries gets only these rows.
    for (; row < labelTexts.size(); ++row) take({"", "", "", "", labelTexts[row], "", "", "", "", ""});
  };
  // The heading takes part in the widening, so each column is at least as wide as its title.
  table.Widen(heading);
  for (const float box : boxes) eachRow(box, [&](const std::vector<std::string>& cells) { table.Widen(cells); });
  // Pieces are checked only after a whole box, so a piece reaches at least 2^20 bytes and may
  // exceed it by one box's lines.
  constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
  std::string text = table.Line(heading);
  bool ok = true;
  for (const float box : boxes) {
    eachRow(box, [&](const std::vector<std::string>& cells) { text += table.Line(cells); });
    if (text.size() >= kPieceBytes) {
      // A failing sink ends the writing at once, and no later piece is sent.
      if (!(ok = sink(text))) return false;
      text.clear();
    }
  }
  // The remainder, which may be only the heading, is sent last and decides the result.
  return sink(text) && ok;
}

// Writes the JSON around JsonText's own layout. The program object is rendered, its closing is cut
// off, and each box's object is appended as text, so only the pending piece is in memory.
bool WriteTrendJson(const std::vector<float>& boxes, const TrendOfBox& trendOf,
                    const std::vector<BoxTestLabel>& labels, const TextSink& sink) {
  constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
  Json program;
  program["program"] = {{"name", kProgramName}, {"version", kProgramVersion}};
  // The document's frame as JsonText writes it, the boxes put in one by one.
  std::string text = JsonText(program);
  // Reopening the object lets "boxes" follow "program" as its second member. This works as long as
  // JsonText ends an object with exactly these three characters.
  text.erase(text.size() - 3);  // "\n}\n"
  text += ",\n  \"boxes\": [";
  bool firstBox = true;
  for (const float box : boxes) {
    const BoxTrend trend = trendOf(box);
    // Each trend entry becomes one failure object, with its channels as channel and value pairs;
    // an entry with no channels gives an empty array.
    Json failures = Json::array();
    for (const TrendEntry& entry : trend.Entries) {
      Json channels = Json::array();
      for (const auto& [channel, value] : entry.Channels) {
        channels.push_back({{"channel", channel}, {"value", value}});
      }
      failures.push_back({{"test_date", entry.TestDate},
                          {"test_name", entry.TestName},
                          {"file", entry.File},
                          {"crew", entry.Crew},
                          {"unit", entry.Unit},
                          {"channels", std::move(channels)}});
    }
    Json boxLabels = Json::array();
    // Labels are matched by exact equality with the trend's box number, as in LabelTexts.
    for (const BoxTestLabel& label : labels) {
      if (label.Box == trend.Box) {
        boxLabels.push_back({{"test_name", label.TestName}, {"label", std::string(RecurrenceLabelName(label.Label))}});
      }
    }
    const Json object = {{"box", trend.Box},
                         {"failing_days", trend.FailingDays},
                         {"first_failed", trend.FirstDate},
                         {"last_failed", trend.LastDate},
                         {"labels", std::move(boxLabels)},
                         {"failures", std::move(failures)}};
    // A comma separates each box from the one before; every box starts on a new line, indented
    // four spaces inside the array.
    text += firstBox ? "\n    " : ",\n    ";
    firstBox = false;
    text += JsonTextAt(object, 2);
    // As in the table, a piece is handed over once it reaches a megabyte, always after a whole
    // box.
    if (text.size() >= kPieceBytes) {
      if (!sink(text)) return false;
      text.clear();
    }
  }
  // With no boxes the array closes right after its bracket, giving "boxes": []. Otherwise the
  // closing bracket goes on its own line, indented two spaces, before the document's brace.
  text += firstBox ? "]\n}\n" : "\n  ]\n}\n";
  return sink(text);
}

namespace {

// Name and version under "program" in the box-history and watch documents.
Json ProgramOf() { return {{"name", kProgramName}, {"version", kProgramVersion}}; }

// An unknown value prints "-". A known one prints its shortest text, with "*" when its channel is
// out of specification; e.g. 3.5 failing gives "3.5*".
std::string ValueText(const std::optional<float>& value, bool failing) {
  if (!value) return "-";
  return ShortestFloatText(*value) + (failing ? "*" : "");
}

// E.g. limits 1 and 2 in "mA" with scale 0.5 give "1 .. 2 mA (values x 0.5)"; a scale of exactly 1
// adds nothing.
std::string LimitsText(const BoxDay& day) {
  std::string text = ShortestFloatText(day.LimitLow) + " .. " + ShortestFloatText(day.LimitHigh);
  if (!day.Unit.empty()) text += " " + day.Unit;
  if (day.ValueScale != 1) text += " (values x " + ShortestFloatText(day.ValueScale) + ")";
  return text;
}

}  // namespace

// One row per test day, with the tests in the history's order. Label lines are gathered while the
// rows are added and printed after the table.
std::string BoxHistoryTable(const BoxHistory& history) {
  // An empty history still names the box, so the answer says which box had no recorded days.
  if (history.Tests.empty()) return "No recorded day holds box " + ShortestFloatText(history.Box) + ".\n";
  using A = Align;
  TextTable table({A::Left, A::Left, A::Right, A::Right, A::Right, A::Right, A::Left, A::Left, A::Left});
  table.Add({"Date", "Test", "Ch 1", "Ch 2", "Ch 3", "Ch 4", "Limits", "File", "Crew"});
  std::string labels;
  for (const BoxTestDays& test : history.Tests) {
    for (const BoxDay& day : test.Days) {
      std::vector<std::string> row{day.TestDate, test.TestName};
      for (std::size_t channel = 0; channel < 4; ++channel) {
        // Bit n of FailingChannels marks channel n+1; e.g. a mask of 0b0101 stars channels 1 and
        // 3.
        row.push_back(ValueText(day.Values[channel], (day.FailingChannels >> channel) & 1u));
      }
      row.push_back(LimitsText(day));
      row.push_back(day.File);
      row.push_back(day.Crew);
      table.Add(row);
    }
    // Only tests that carry a label add a line. When any do, a blank line separates these lines
    // from the table.
    if (test.Label) labels += test.TestName + ": " + std::string(RecurrenceLabelName(*test.Label)) + "\n";
  }
  return "Box " + ShortestFloatText(history.Box) + " (* out of specification, - not known)\n" + table.Text() +
         (labels.empty() ? "" : "\n" + labels);
}

// Holds the same content as BoxHistoryTable, as JSON. An unknown value becomes null rather than
// "-", and the bitmask becomes a list of 1-based channel numbers.
Json BoxHistoryDocument(const BoxHistory& history) {
  Json document;
  document["program"] = ProgramOf();
  document["box"] = history.Box;
  Json tests = Json::array();
  for (const BoxTestDays& test : history.Tests) {
    Json days = Json::array();
    for (const BoxDay& day : test.Days) {
      Json values = Json::array();
      Json failing = Json::array();
      for (std::size_t channel = 0; channel < 4; ++channel) {
        values.push_back(day.Values[channel] ? Json(*day.Values[channel]) : Json(nullptr));
        // E.g. a mask of 0b1010 gives failing_channels [2, 4].
        if ((day.FailingChannels >> channel) & 1u) failing.push_back(static_cast<int>(channel + 1));
      }
      days.push_back({{"test_date", day.TestDate},
                      {"file", day.File},
                      {"crew", day.Crew},
                      {"unit", day.Unit},
                      {"limit_low", day.LimitLow},
                      {"limit_high", day.LimitHigh},
                      {"value_scale", day.ValueScale},
                      {"values", std::move(values)},
                      {"failing_channels", std::move(failing)}});
    }
    tests.push_back({{"test_name", test.TestName},
                     {"label", test.Label ? Json(std::string(RecurrenceLabelName(*test.Label))) : Json(nullptr)},
                     {"days", std::move(days)}});
  }
  document["tests"] = std::move(tests);
  return document;
}

// One panel per test, in the history's order. Its unit comes from the test's last day; a test with
// no days keeps an empty panel with no unit.
TrendChart BoxHistoryChart(const BoxHistory& history) {
  TrendChart chart;
  chart.Title = "Box " + ShortestFloatText(history.Box);
  for (const BoxTestDays& test : history.Tests) {
    TrendChartPanel panel;
    panel.Title = test.TestName;
    if (!test.Days.empty()) panel.Unit = test.Days.back().Unit;
    for (const BoxDay& day : test.Days) {
      TrendChartDay point;
      // A day that DayNumber cannot read is placed at day 0.
      point.Day = DayNumber(day.Day).value_or(0);
      point.Label = day.TestDate;
      for (std::size_t channel = 0; channel < 4; ++channel) {
        if (day.Values[channel]) {
          // Values are scaled in double and narrowed back to float so that they share the limits'
          // units; e.g. a stored 250 with scale 0.01 plots as 2.5. An unknown value leaves its
          // slot untouched.
          point.Values[channel] = static_cast<float>(static_cast<double>(*day.Values[channel]) * day.ValueScale);
        }
      }
      // Limits are taken as they are, because the scale applies to the values only.
      point.LimitLow = day.LimitLow;
      point.LimitHigh = day.LimitHigh;
      panel.Days.push_back(std::move(point));
    }
    chart.Panels.push_back(std::move(panel));
  }
  return chart;
}

// One row per entry in the list's order. The Limit column names the side being approached, e.g.
// "high 5 V", and Crossing shows "-" when no crossing date is known.
std::string WatchTable(const std::vector<WatchEntry>& list) {
  if (list.empty()) return "No channel moves toward a limit.\n";
  using A = Align;
  TextTable table({A::Left, A::Left, A::Right, A::Left, A::Right, A::Right, A::Right, A::Left, A::Left, A::Left});
  table.Add({"Box", "Test", "Ch", "Latest", "Value", "EWMA", "Limit", "Since", "Crossing", "Crew"});
  for (const WatchEntry& entry : list) {
    const std::string unit = entry.Unit.empty() ? "" : " " + entry.Unit;
    // The verdict's EWMA is kept in double and narrowed to float only for its text.
    table.Add({ShortestFloatText(entry.Box), entry.TestName, std::to_string(entry.Channel), entry.LatestDate,
               ShortestFloatText(entry.LatestValue), ShortestFloatText(static_cast<float>(entry.Verdict.Ewma)),
               std::string(entry.TowardHigh ? "high " : "low ") + ShortestFloatText(entry.Limit) + unit,
               entry.SinceDate, entry.CrossingDate.value_or("-"), entry.Crew});
  }
  return table.Text();
}

// Holds the same entries as WatchTable, plus the verdict's mean, sigma and band, each narrowed
// from double to float. A missing crossing date becomes null.
Json WatchDocument(const std::vector<WatchEntry>& list) {
  Json document;
  document["program"] = ProgramOf();
  Json entries = Json::array();
  for (const WatchEntry& entry : list) {
    entries.push_back({{"box", entry.Box},
                       {"test_name", entry.TestName},
                       {"channel", entry.Channel},
                       {"crew", entry.Crew},
                       {"unit", entry.Unit},
                       {"latest_date", entry.LatestDate},
                       {"latest_value", entry.LatestValue},
                       {"toward", entry.TowardHigh ? "high" : "low"},
                       {"limit", entry.Limit},
                       {"since", entry.SinceDate},
                       {"crossing", entry.CrossingDate ? Json(*entry.CrossingDate) : Json(nullptr)},
                       {"mean", static_cast<float>(entry.Verdict.Mean)},
                       {"sigma", static_cast<float>(entry.Verdict.Sigma)},
                       {"ewma", static_cast<float>(entry.Verdict.Ewma)},
                       {"band_low", static_cast<float>(entry.Verdict.BandLow)},
                       {"band_high", static_cast<float>(entry.Verdict.BandHigh)}});
  }
  document["watch"] = std::move(entries);
  return document;
}

}  // namespace vorna
