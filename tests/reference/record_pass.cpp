/*
 * Reference record pass. Each line of the readable text is parsed as a possible record, its box is
 * checked against the limits for the out-of-spec list, and its channel values are gathered in file
 * order. ComputeStatistics then judges every gathered value on its own through the program's
 * counter.
 */
#include "tests/reference/record_pass.h"

#include "testfile/record_pass.h"
#include "tests/reference/line_reader.h"

namespace vorna::reference {

std::optional<OutOfSpecBox> FindOutOfSpecChannels(const BoxRecord& box, const SpecLimits& limits) {
  OutOfSpecBox found;
  found.BoxNumber = box.BoxNumber;
  for (std::size_t index = 0; index < box.ChannelValue.size(); ++index) {
    if (IsOutOfSpecification(box.ChannelValue[index], limits)) {
      // Channels are numbered from 1: an out-of-spec ChannelValue[2] is stored as channel 3
      // together with its value.
      found.Channels.push_back({static_cast<std::int32_t>(index + 1), box.ChannelValue[index]});
    }
  }
  // Returning nothing here is how callers tell a box with all channels in specification apart from
  // one that has failures.
  if (found.Channels.empty()) return std::nullopt;
  return found;
}

void EvaluateBox(const BoxRecord& box, const SpecLimits& limits, std::string& outOfSpecReport,
                 bool& outOfSpecFound) {
  const std::optional<OutOfSpecBox> found = FindOutOfSpecChannels(box, limits);
  if (!found) return;
  AppendOutOfSpecLine(*found, outOfSpecReport);
  outOfSpecFound = true;
}

RecordPassResult RunRecordPass(std::string_view reportBytes, const std::string& testName,
                               const std::string& testFileName, const SpecLimits& limits) {
  RecordPassResult result;
  result.OutOfSpecReport = OutOfSpecReportHeader(testName, testFileName);
  LineReader reader(reportBytes);
  std::string_view line;
  while (reader.Next(line)) {
    const std::optional<BoxRecord> box = ParseRecordLine(line);
    // Lines that do not parse as records are skipped and are not counted in RecordLines.
    if (!box) continue;
    ++result.RecordLines;
    EvaluateBox(*box, limits, result.OutOfSpecReport, result.OutOfSpecFound);
    // The structured entry comes from the same check as the text line EvaluateBox wrote. This
    // keeps OutOfSpecBoxes and the lines of OutOfSpecReport in step, one entry each per
    // out-of-spec box.
    if (std::optional<OutOfSpecBox> found = FindOutOfSpecChannels(*box, limits)) {
      result.OutOfSpecBoxes.push_back(*found);
    }
    result.ChannelValues.insert(result.ChannelValues.end(), box->ChannelValue.begin(), box->ChannelValue.end());
  }
  return result;
}

ChannelStatistics ComputeStatistics(const std::vector<float>& channelValues, float displayLow,
                                    float displayHigh, const SpecLimits& limits, std::int32_t histogramBars) {
  const StatisticsCounter counter(displayLow, displayHigh, limits, histogramBars);
  ClassCounts counts;
  // Each value is added one at a time with 0 as the second argument. The library's
  // ComputeStatistics then turns the counter and the counts into the result.
  for (const float value : channelValues) counts.Add(counter.Verdict(value), 0);
  return vorna::ComputeStatistics(counter, counts);
}

}  // namespace vorna::reference
