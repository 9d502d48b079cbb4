/*
 * Renders the run as terminal text. The first table has one row per input file, shaped by the
 * analysis outcome. The second table lists each out-of-spec box per report, or a single line when
 * no box is out of spec. Every text taken from a report passes through TerminalText. Box rows come
 * from BoxReportRows and refer to reports by index. The reports must therefore be the same vector
 * that the summary was built from.
 */
#include "cli/table_output.h"

#include "cli/text_table.h"
#include "numbers/share_text.h"
#include "numbers/shortest_float_text.h"

namespace vorna {
namespace {

// The count followed by the singular or plural word: 1 gives "1 box", and 3 gives "3 boxes".
std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Uses the shortest text that reads back as the same float, then the unit when there is one.
std::string ValueWithUnit(float value, const std::string& unit) {
  std::string text = ShortestFloatText(value);
  if (!unit.empty()) text += " " + TerminalText(unit);
  return text;
}

}  // namespace

std::string RunTable(const std::vector<FileReport>& reports, const RunSummary& summary) {
  using A = Align;
  TextTable files({A::Left, A::Left, A::Left, A::Right, A::Right, A::Right, A::Left});
  files.Add({"File", "Test", "Date", "Values", "Displayed", "In spec", "Out of spec"});
  for (const FileReport& report : reports) {
    const AnalysisResult& analysis = report.Analysis;
    const std::string file = TerminalText(report.Input.Path);
    const std::string test = TerminalText(analysis.TestName);
    const std::string date = TerminalText(analysis.TestDate);
    switch (analysis.Outcome) {
      case AnalysisOutcome::Analysed: {
        const std::int64_t values = analysis.TotalTraces;
        const std::size_t boxes = analysis.OutOfSpecBoxes.size();
        // Displayed and in-spec counts are shown as shares of all values, as formatted by
        // ShareText, with "%" appended.
        files.Add({file, test, date, std::to_string(values),
                   ShareText(analysis.Statistics.DisplayedCount, values) + "%",
                   ShareText(analysis.Statistics.InSpecCount, values) + "%",
                   boxes == 0 ? "none" : Plural(boxes, "box", "boxes")});
        break;
      }
      case AnalysisOutcome::RefusedType:
      case AnalysisOutcome::UnknownType:
        // Rows for reports that were not analysed carry the message in place of the counts, so
        // they have fewer cells than the header.
        files.Add({file, test, date, TerminalText(analysis.Message)});
        break;
      case AnalysisOutcome::NotAReport:
        files.Add({file, TerminalText(analysis.Message)});
        break;
      case AnalysisOutcome::Unreadable:
        files.Add({file, "cannot be read: " + TerminalText(analysis.Message)});
        break;
    }
  }
  std::string text = files.Text();

  text += "\n";
  if (summary.Boxes.empty()) {
    text += "No box out of specification.\n";
  } else {
    text += "Out of specification: " + Plural(summary.Boxes.size(), "box", "boxes") + ", " +
            Plural(FailingChannelCount(summary), "channel", "channels") + "\n";
    // One row per box and report: its failing channels side by side.
    TextTable boxes({A::Left, A::Left, A::Left, A::Left, A::Left});
    boxes.Add({"Box", "Test", "Date", "Channels out of specification", "File"});
    for (const BoxReportRow& row : BoxReportRows(summary)) {
      // row.Report is an index into the vector that SummariseRun was given.
      const FileReport& report = reports[row.Report];
      std::string channels;
      for (const BoxFailure& failure : row.Failures) {
        if (!channels.empty()) channels += ", ";
        // Each channel is shown as "channel: value unit", with the unit taken from that report's
        // type.
        channels += std::to_string(failure.Channel) + ": " +
                    ValueWithUnit(failure.Value, report.Analysis.Type.UnitText);
      }
      // The box number appears only on the first of a box's rows, so later rows of the same box
      // read as its continuation.
      boxes.Add({row.FirstOfBox ? ShortestFloatText(row.Box) : "", TerminalText(report.Analysis.TestName),
                 TerminalText(report.Analysis.TestDate), channels, TerminalText(report.Input.Path)});
    }
    text += boxes.Text();
  }
  return text;
}

}  // namespace vorna
