/*
 * Builds the run's JSON document and writes it as text. RunDocument gathers one object per report,
 * the failing boxes with each failure's file looked up by report index, and the run's counts.
 * AppendJson then walks the tree by hand, indenting two spaces per depth, so that floats go
 * through ShortestFloatText rather than the library's own formatting. Members come out in the
 * order they were set because the Json type uses an ordered map.
 */
#include "cli/json_output.h"

#include <cmath>

#include "base/utf8_text.h"
#include "cli/version.h"
#include "numbers/shortest_float_text.h"

namespace vorna {
namespace {

// Building every float through here keeps it stored as number_float, the case AppendJson writes as
// shortest text.
Json Number(float value) { return Json(value); }

Json ReportObject(const FileReport& report) {
  const AnalysisResult& analysis = report.Analysis;
  // Only an analysed report has meaningful limits and counts; for any other outcome each of those
  // members is null, while the text members are still written.
  const bool analysed = analysis.Outcome == AnalysisOutcome::Analysed;
  const Json null;
  Json object;
  object["file"] = TextAsUtf8(report.Input.Path);
  object["status"] = StatusName(analysis.Outcome);
  object["message"] = TextAsUtf8(analysis.Message);
  object["test_name"] = TextAsUtf8(analysis.TestName);
  object["test_date"] = TextAsUtf8(analysis.TestDate);
  object["unit"] = TextAsUtf8(analysis.Type.UnitText);
  object["limit_low"] = analysed ? Number(analysis.Type.Limits.LimitLow) : null;
  object["limit_high"] = analysed ? Number(analysis.Type.Limits.LimitHigh) : null;
  object["value_scale"] = analysed ? Number(analysis.Type.Limits.ValueScale) : null;
  object["display_low"] = analysed ? Number(analysis.Type.DisplayLow) : null;
  object["display_high"] = analysed ? Number(analysis.Type.DisplayHigh) : null;
  object["box_count"] = analysed ? Json(analysis.RecordLines) : null;
  object["values"] = analysed ? Json(analysis.TotalTraces) : null;
  object["displayed"] = analysed ? Json(analysis.Statistics.DisplayedCount) : null;
  object["in_spec"] = analysed ? Json(analysis.Statistics.InSpecCount) : null;
  Json bars = Json::array();
  for (const HistogramBar& bar : analysis.Statistics.Bars) {
    bars.push_back({{"low", Number(bar.Low)}, {"high", Number(bar.High)}, {"count", bar.Count}});
  }
  object["bars"] = std::move(bars);
  Json boxes = Json::array();
  for (const OutOfSpecBox& box : analysis.OutOfSpecBoxes) {
    Json channels = Json::array();
    for (const OutOfSpecChannel& channel : box.Channels) {
      channels.push_back({{"channel", channel.Channel}, {"value", Number(channel.Value)}});
    }
    // Box numbers are floats, so they are written as float text like the other numbers, not as
    // integers.
    boxes.push_back({{"box", Number(box.BoxNumber)}, {"channels", std::move(channels)}});
  }
  object["out_of_spec"] = std::move(boxes);
  return object;
}

// Each depth level adds two spaces; depth 3 gives six.
void AppendIndent(std::string& text, int depth) { text.append(static_cast<std::size_t>(depth) * 2, ' '); }

void AppendJson(std::string& text, const Json& value, int depth) {
  switch (value.type()) {
    case Json::value_t::object: {
      // Empty objects and arrays stay on one line as {} or [], with nothing inside.
      if (value.empty()) {
        text += "{}";
        return;
      }
      text += "{\n";
      bool first = true;
      for (const auto& item : value.items()) {
        if (!first) text += ",\n";
        first = false;
        AppendIndent(text, depth + 1);
        // The key is dumped as a Json string, so quotes and control characters in it are escaped.
        text += Json(item.key()).dump();
        text += ": ";
        AppendJson(text, item.value(), depth + 1);
      }
      text += "\n";
      AppendIndent(text, depth);
      text += "}";
      return;
    }
    case Json::value_t::array: {
      if (value.empty()) {
        text += "[]";
        return;
      }
      text += "[\n";
      // A separator comes only before items after the first, so the last item has no trailing
      // comma and the closing bracket sits on its own line at the parent's depth.
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) text += ",\n";
        AppendIndent(text, depth + 1);
        AppendJson(text, value[i], depth + 1);
      }
      text += "\n";
      AppendIndent(text, depth);
      text += "]";
      return;
    }
    case Json::value_t::number_float: {
      // The value is read back as the document's own float type, so ShortestFloatText gets exactly
      // the stored number; infinities and NaN, which JSON cannot express, become null.
      const float number = value.get<float>();
      text += std::isfinite(number) ? ShortestFloatText(number) : "null";
      return;
    }
    default:
      // Strings (escaped, any malformed UTF-8 replaced), integers, booleans, null.
      text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

}  // namespace

Json RunDocument(const std::vector<FileReport>& reports, const RunSummary& summary) {
  Json document;
  document["program"] = {{"name", kProgramName}, {"version", kProgramVersion}};
  Json reportList = Json::array();
  for (const FileReport& report : reports) reportList.push_back(ReportObject(report));
  document["reports"] = std::move(reportList);
  Json boxes = Json::array();
  for (const FailingBox& box : summary.Boxes) {
    Json failures = Json::array();
    for (const BoxFailure& failure : box.Failures) {
      // Each failure names its report by its position in `reports`, so the document must be built
      // from the same vector the summary was made from.
      const FileReport& report = reports[failure.Report];
      failures.push_back({{"file", TextAsUtf8(report.Input.Path)},
                          {"test_name", TextAsUtf8(report.Analysis.TestName)},
                          {"test_date", TextAsUtf8(report.Analysis.TestDate)},
                          {"channel", failure.Channel},
                          {"value", Number(failure.Value)}});
    }
    boxes.push_back({{"box", Number(box.Box)}, {"failures", std::move(failures)}});
  }
  document["boxes"] = std::move(boxes);
  // out_of_spec_boxes repeats the length of the "boxes" array above rather than holding a separate
  // count.
  document["summary"] = {{"files", summary.Files},
                         {"analysed", summary.Analysed},
                         {"not_analysed", summary.NotAnalysed},
                         {"failed", summary.Failed},
                         {"out_of_spec_boxes", summary.Boxes.size()},
                         {"exit_code", summary.ExitCode}};
  return document;
}

std::string JsonTextAt(const Json& value, int depth) {
  std::string text;
  AppendJson(text, value, depth);
  return text;
}

std::string JsonText(const Json& document) {
  std::string text;
  AppendJson(text, document, 0);
  text += "\n";
  return text;
}

}  // namespace vorna
