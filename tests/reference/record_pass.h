#pragma once
// The literal record pass and statistics over a report held whole in
// memory, which the tests compare the program's one-pass counting against:
// every record line read on its own, its box checked, its four values
// collected, and the values then counted one by one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testfile/channel_statistics.h"
#include "tests/reference/report_reading.h"

namespace vorna::reference {

// The channels of `box` whose scaled value lies below LimitLow or above
// LimitHigh; nothing when all four are in specification.
std::optional<OutOfSpecBox> FindOutOfSpecChannels(const BoxRecord& box, const SpecLimits& limits);

// Checks the four channels of `box`: a channel whose scaled value lies below
// LimitLow or above LimitHigh is out of specification. When any is, appends
// one line to `outOfSpecReport` and sets `outOfSpecFound`:
//   CR LF "Box " <box number text, PadOut to 20> "Channel(s) " TAB
//   then TAB " " n for each such channel n (1..4).
// A box with all four channels in specification changes nothing.
void EvaluateBox(const BoxRecord& box, const SpecLimits& limits, std::string& outOfSpecReport,
                 bool& outOfSpecFound);

struct RecordPassResult {
  // The four channel values of every record line, in file order.
  std::vector<float> ChannelValues;
  // The header (test name CR LF "File " path CR LF) and one line per box
  // with channels out of specification (EvaluateBox).
  std::string OutOfSpecReport;
  bool OutOfSpecFound = false;
  // The boxes behind the list's lines, in file order.
  std::vector<OutOfSpecBox> OutOfSpecBoxes;
  std::int64_t RecordLines = 0;
};

// Reads every line of `reportBytes` (the line rule); each record line goes
// through EvaluateBox with `limits` and then adds its four values.
RecordPassResult RunRecordPass(std::string_view reportBytes, const std::string& testName,
                               const std::string& testFileName, const SpecLimits& limits);

// The statistics of `channelValues`, each value judged by a counter of the
// range, limits and bar count given and counted on its own.
ChannelStatistics ComputeStatistics(const std::vector<float>& channelValues, float displayLow,
                                    float displayHigh, const SpecLimits& limits, std::int32_t histogramBars);

}  // namespace vorna::reference
