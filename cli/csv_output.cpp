/*
 * Turns the run's reports into three CSV texts: one row per report, one per failing channel of
 * each kept out-of-spec box, and one per histogram bar. A Row joins its fields with commas and
 * ends with CRLF. Text fields are converted to UTF-8 and quoted through CsvField, while numbers
 * are written as they stand.
 */
#include "cli/csv_output.h"

#include <cmath>

#include "base/utf8_text.h"
#include "numbers/shortest_float_text.h"

namespace vorna {
namespace {

// A row from its fields, already in CSV form.
class Row {
 public:
  // Only Text quotes. Raw, Number and Count insert the field as given, so Raw suits only text with
  // no comma, quote or line break, such as the header names and StatusName.
  Row& Text(std::string_view text) { return Raw(CsvField(TextAsUtf8(text))); }
  Row& Number(float value) { return Raw(ShortestFloatText(value)); }
  Row& Count(std::int64_t value) { return Raw(std::to_string(value)); }
  Row& Empty() { return Raw(""); }
  Row& Raw(const std::string& field) {
    // A comma goes before every field except the first, so three fields give two commas; an Empty
    // first field still counts as the first.
    if (!first_) text_ += ',';
    first_ = false;
    text_ += field;
    return *this;
  }
  void EndInto(std::string& file) {
    file += text_;
    file += "\r\n";
  }

 private:
  std::string text_;
  bool first_ = true;
};

void HeaderInto(std::string& file, std::initializer_list<const char*> names) {
  Row row;
  for (const char* name : names) row.Raw(name);
  row.EndInto(file);
}

std::string ReportsCsv(const std::vector<FileReport>& reports) {
  std::string file;
  HeaderInto(file, {"file", "status", "message", "test_name", "test_date", "unit", "limit_low", "limit_high",
                    "value_scale", "display_low", "display_high", "box_count", "values", "displayed", "in_spec",
                    "out_of_spec_boxes"});
  for (const FileReport& report : reports) {
    const AnalysisResult& analysis = report.Analysis;
    Row row;
    row.Text(report.Input.Path).Raw(StatusName(analysis.Outcome)).Text(analysis.Message);
    row.Text(analysis.TestName).Text(analysis.TestDate).Text(analysis.Type.UnitText);
    if (analysis.Outcome == AnalysisOutcome::Analysed) {
      const TestTypeValues& type = analysis.Type;
      row.Number(type.Limits.LimitLow).Number(type.Limits.LimitHigh).Number(type.Limits.ValueScale);
      row.Number(type.DisplayLow).Number(type.DisplayHigh);
      // The box_count column takes RecordLines and the values column takes TotalTraces.
      row.Count(analysis.RecordLines).Count(analysis.TotalTraces);
      row.Count(analysis.Statistics.DisplayedCount).Count(analysis.Statistics.InSpecCount);
      row.Count(analysis.OutOfSpecBoxCount);
    } else {
      // The ten blanks stand for the ten columns from limit_low to out_of_spec_boxes, so every row
      // has the header's sixteen fields, just as the analysed branch writes ten numbers.
      for (int field = 0; field < 10; ++field) row.Empty();
    }
    row.EndInto(file);
  }
  return file;
}

std::string FailuresCsv(const std::vector<FileReport>& reports) {
  std::string file;
  HeaderInto(file, {"file", "test_name", "test_date", "box", "channel", "value", "unit", "limit_low", "limit_high"});
  for (const FileReport& report : reports) {
    const AnalysisResult& analysis = report.Analysis;
    // Rows come only from boxes held in OutOfSpecBoxes; a report that holds none adds nothing,
    // whatever its box count.
    for (const OutOfSpecBox& box : analysis.OutOfSpecBoxes) {
      for (const OutOfSpecChannel& channel : box.Channels) {
        Row row;
        row.Text(report.Input.Path).Text(analysis.TestName).Text(analysis.TestDate);
        row.Number(box.BoxNumber).Count(channel.Channel).Number(channel.Value);
        row.Text(analysis.Type.UnitText).Number(analysis.Type.Limits.LimitLow).Number(analysis.Type.Limits.LimitHigh);
        row.EndInto(file);
      }
    }
  }
  return file;
}

std::string BarsCsv(const std::vector<FileReport>& reports) {
  std::string file;
  HeaderInto(file, {"file", "bar", "low", "high", "count"});
  for (const FileReport& report : reports) {
    const std::vector<HistogramBar>& bars = report.Analysis.Statistics.Bars;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
      Row row;
      // Bars are numbered from 1 in their stored order.
      row.Text(report.Input.Path).Count(static_cast<std::int64_t>(bar + 1));
      row.Number(bars[bar].Low).Number(bars[bar].High).Count(bars[bar].Count);
      row.EndInto(file);
    }
  }
  return file;
}

}  // namespace

std::string CsvField(std::string_view text) {
  // Text with no comma, quote, CR or LF is returned as it is. Otherwise it is wrapped in quotes
  // with inner quotes doubled: a"b,c becomes "a""b,c".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::vector<CsvFile> RunCsvFiles(const std::vector<FileReport>& reports) {
  // The files come out in this fixed order and under these names.
  return {{"reports.csv", ReportsCsv(reports)}, {"failures.csv", FailuresCsv(reports)}, {"bars.csv", BarsCsv(reports)}};
}

}  // namespace vorna
