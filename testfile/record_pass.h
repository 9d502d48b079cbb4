#pragma once
// The record pass of an analysis: every line of the report in file order,
// each record line checked box by box and its four values collected.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testfile/channel_statistics.h"
#include "testfile/chunked_line_reader.h"
#include "testfile/field_verdict_cache.h"

namespace vorna {

struct RecordPassResult {
  // The four channel values of every record line, in file order.
  std::vector<float> ChannelValues;
  // The header (test name CR LF "File " path CR LF) and one line per box
  // with channels out of specification (see EvaluateBox).
  std::string OutOfSpecReport;
  bool OutOfSpecFound = false;
  // The boxes behind the list's lines, in file order.
  std::vector<OutOfSpecBox> OutOfSpecBoxes;
  // Boxes with channels out of specification, kept or not.
  std::int64_t OutOfSpecBoxCount = 0;
  // Number of record lines read.
  std::int64_t RecordLines = 0;
};

// The first two lines of an out-of-specification list: `testName`, CR LF,
// "File " and `testFileName` trimmed of blanks, CR LF.
std::string OutOfSpecReportHeader(const std::string& testName, const std::string& testFileName);

// The list text of `boxes`: OutOfSpecReportHeader, then one line per box
// (AppendOutOfSpecLine), in the order given.
std::string OutOfSpecListText(const std::string& testName, const std::string& testFileName,
                              const std::vector<OutOfSpecBox>& boxes);

// The record pass one line at a time: a record line is counted and checked
// box by box, and its boxes out of specification are counted and kept;
// the caller takes its four values. Memory grows with the kept boxes only.
class RecordCollector {
 public:
  // Boxes out of specification are counted, and kept when `keepBoxes`.
  RecordCollector(const SpecLimits& limits, bool keepBoxes = true);
  // True for a record line, after it has been counted and checked, with
  // its four values in `channelValues`; false for any other line.
  bool Take(std::string_view line, std::array<float, 4>& channelValues);
  // Take for every line `reader` gives, with the four values counted in
  // `counts` by `counter`'s verdicts instead of handed out; the counter's
  // limits judge the boxes. Each short field text is read and judged once
  // and then looked up.
  void CountLines(ChunkedLineReader& reader, const StatisticsCounter& counter, ClassCounts& counts);
  // What the lines so far gave; ChannelValues and the list text stay empty.
  RecordPassResult& Result() { return result_; }

 private:
  // Counts, lists and keeps a box with the channels `failing` (bit i for
  // channel i + 1) out of specification.
  void TakeFailingBox(std::string_view boxNumberField, const std::array<float, 4>& channelValues,
                      unsigned failing);

  const SpecLimits limits_;
  const bool keepBoxes_;
  FieldVerdictCache verdicts_;
  RecordPassResult result_;
};

// Reads every line of `reportBytes` (line rule of line_reader.h); each
// record line goes through EvaluateBox with `limits` and then adds its four
// values. Header lines are skipped by the record test like any other line.
// One linear pass; the values take 4 bytes each, reserved up front from the
// number of lines (never more than the size of the text).
RecordPassResult RunRecordPass(std::string_view reportBytes, const std::string& testName,
                               const std::string& testFileName, const SpecLimits& limits);

}  // namespace vorna
