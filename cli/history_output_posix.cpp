/*
 * Formats box trends already read into memory. One output is a text table with one row per failing
 * entry; the other is a JSON document with one object per box and its failures. Both take every
 * trend at once and return the whole answer in one string or document.
 */
#include "cli/history_output.h"

#include "cli/text_table.h"
#include "cli/version.h"
#include "numbers/shortest_float_text.h"

namespace vorna {
namespace {


// Gives one "channel: value" text per failing channel, with the unit after each value when known,
// joined by commas.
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

// Eight columns with Days right-aligned. Box, days and dates fill only the first row of each box,
// so the rows read as one block; a box with no entries adds no row.
std::string TrendTable(const std::vector<BoxTrend>& trends) {
  if (trends.empty()) return "No box failed in the recorded runs.\n";
  using A = Align;
  TextTable table({A::Left, A::Right, A::Left, A::Left, A::Left, A::Left, A::Left, A::Left});
  table.Add({"Box", "Days", "First", "Last", "Date", "Test", "Channels out of specification", "File"});
  for (const BoxTrend& trend : trends) {
    bool first = true;
    for (const TrendEntry& entry : trend.Entries) {
      // Texts in the history are UTF-8 already.
      table.Add({first ? ShortestFloatText(trend.Box) : "", first ? std::to_string(trend.FailingDays) : "",
                 first ? trend.FirstDate : "", first ? trend.LastDate : "", entry.TestDate, entry.TestName,
                 ChannelsText(entry), entry.File});
      first = false;
    }
  }
  return table.Text();
}

// Builds the whole document in memory. Each failure carries its date, test, file and unit, and its
// channels as channel and value objects; boxes keep the order of `trends`.
Json TrendDocument(const std::vector<BoxTrend>& trends) {
  Json document;
  document["program"] = {{"name", kProgramName}, {"version", kProgramVersion}};
  Json boxes = Json::array();
  for (const BoxTrend& trend : trends) {
    Json failures = Json::array();
    for (const TrendEntry& entry : trend.Entries) {
      Json channels = Json::array();
      for (const auto& [channel, value] : entry.Channels) {
        channels.push_back({{"channel", channel}, {"value", value}});
      }
      failures.push_back({{"test_date", entry.TestDate},
                          {"test_name", entry.TestName},
                          {"file", entry.File},
                          {"unit", entry.Unit},
                          {"channels", std::move(channels)}});
    }
    boxes.push_back({{"box", trend.Box},
                     {"failing_days", trend.FailingDays},
                     {"first_failed", trend.FirstDate},
                     {"last_failed", trend.LastDate},
                     {"failures", std::move(failures)}});
  }
  document["boxes"] = std::move(boxes);
  return document;
}

}  // namespace vorna
