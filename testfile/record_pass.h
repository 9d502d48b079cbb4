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
  std::int32_t OutOfSpecBoxCount = 0;
  // Number of record lines read.
  std::int32_t RecordLines = 0;
};

// The first two lines of an out-of-specification list: `testName`, CR LF,
// "File " and `testFileName` trimmed of blanks, CR LF.
std::string OutOfSpecReportHeader(const std::string& testName, const std::string& testFileName);

// The record pass one line at a time: a record line is counted, checked
// box by box and its out-of-specification channels listed; the caller
// takes its four values. Memory grows with the list only.
class RecordCollector {
 public:
  // The list starts with `listStart` (OutOfSpecReportHeader, or nothing for
  // a later part of a report). Boxes out of specification are counted, and
  // kept when `keepBoxes`, written into the list when `keepList`.
  RecordCollector(std::string listStart, const SpecLimits& limits, bool keepBoxes = true, bool keepList = true);
  // True for a record line, after it has been counted and checked, with
  // its four values in `channelValues`; false for any other line.
  bool Take(std::string_view line, std::array<float, 4>& channelValues);
  // Take for every line `reader` gives, with the four values counted in
  // `counter` instead of handed out; the counter's limits judge the boxes.
  // Each short field text is read and judged once and then looked up.
  void CountLines(ChunkedLineReader& reader, StatisticsCounter& counter);
  // What the lines so far gave; ChannelValues stays empty.
  RecordPassResult& Result() { return result_; }

 private:
  // Counts, lists and keeps a box with the channels `failing` (bit i for
  // channel i + 1) out of specification.
  void TakeFailingBox(std::string_view boxNumberField, const std::array<float, 4>& channelValues,
                      unsigned failing);

  const SpecLimits limits_;
  const bool keepBoxes_;
  const bool keepList_;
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
