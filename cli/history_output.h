#pragma once
// What the history subcommand writes: the trend table, a box's days, the
// watch list, and their JSON documents (Schemas in docs/:
// vorna-analyse-history.schema.json, vorna-analyse-history-box.schema.json,
// vorna-analyse-history-watch.schema.json).

#include <functional>
#include <string>
#include <vector>

#include "chart/box_trend_chart.h"
#include "cli/json_output.h"
#include "history/box_history.h"
#include "history/box_trends.h"
#include "history/watch_list.h"

namespace vorna {

// Each box's trend, read when it is written: a history may hold hundreds
// of thousands of failing channels, and only the text of the answer is
// kept, never all the rows at once.
using TrendOfBox = std::function<BoxTrend(float box)>;

// Takes the next piece of an answer's text; false when it cannot be
// written, which ends the writing.
using TextSink = std::function<bool(const std::string& piece)>;

// One block per box of `boxes` in that order: its failing days, first and
// last failing date, the labels of its latest test days, then one row per
// report with the failing channels and their values. Each box is read
// twice, to lay out the columns and then to write its lines to `sink`.
// False when the sink failed.
bool WriteTrendTable(const std::vector<float>& boxes, const TrendOfBox& trendOf,
                     const std::vector<BoxTestLabel>& labels, const TextSink& sink);

// The JSON text of {"program", "boxes": [{"box", "failing_days",
// "first_failed", "last_failed", "labels": [{"test_name", "label"}],
// "failures": [{"test_date", "test_name", "file", "unit", "channels"}]}]},
// as JsonText writes it, given to `sink` in pieces of about a megabyte.
// False when the sink failed.
bool WriteTrendJson(const std::vector<float>& boxes, const TrendOfBox& trendOf,
                    const std::vector<BoxTestLabel>& labels, const TextSink& sink);

// The box's days, one row per test day: date, test, channels 1..4 ("*"
// after a value out of specification, "-" where unknown), limits, file;
// each test's label after its rows.
std::string BoxHistoryTable(const BoxHistory& history);
Json BoxHistoryDocument(const BoxHistory& history);

// The box's values as a chart: one panel per test, the values and limits
// in the limits' units (the value times the test's value scale).
TrendChart BoxHistoryChart(const BoxHistory& history);

std::string WatchTable(const std::vector<WatchEntry>& list);
Json WatchDocument(const std::vector<WatchEntry>& list);

}  // namespace vorna
