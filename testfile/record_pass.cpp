#include "testfile/record_pass.h"

#include <algorithm>

#include "base/text_helpers.h"
#include "testfile/line_reader.h"

namespace vorna {
namespace {

// Room for four values per line, but never more bytes than the text has:
// a text of many very short lines is left to grow as it goes.
std::size_t ExpectedValueCount(std::string_view text) {
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1;
  return std::min(lines * 4, text.size() / sizeof(float) + 4);
}

}  // namespace

std::string OutOfSpecReportHeader(const std::string& testName, const std::string& testFileName) {
  return testName + "\r\nFile " + TrimBlanks(testFileName) + "\r\n";
}

std::string OutOfSpecListText(const std::string& testName, const std::string& testFileName,
                              const std::vector<OutOfSpecBox>& boxes) {
  std::string text = OutOfSpecReportHeader(testName, testFileName);
  for (const OutOfSpecBox& box : boxes) AppendOutOfSpecLine(box, text);
  return text;
}

RecordCollector::RecordCollector(const SpecLimits& limits, bool keepBoxes)
    : limits_(limits), keepBoxes_(keepBoxes) {}

bool RecordCollector::Take(std::string_view line, std::array<float, 4>& channelValues) {
  std::string_view boxNumberField;
  if (!ParseRecordValues(line, channelValues, boxNumberField)) return false;
  ++result_.RecordLines;
  const unsigned failing = FailingChannels(channelValues, limits_);
  if (failing != 0) TakeFailingBox(boxNumberField, channelValues, failing);
  return true;
}

void RecordCollector::CountLines(ChunkedLineReader& reader, const StatisticsCounter& counter,
                                 ClassCounts& counts) {
  std::int64_t recordLines = 0;
  std::string_view line;
  LineBlanks blanks;
  while (reader.Next(line, blanks)) {
    RecordFields fields;
    if (!FindRecordFields(line, blanks, fields)) continue;
    ++recordLines;
    std::array<float, 4> channelValues;
    unsigned failing = 0;
#pragma GCC unroll 4
    for (std::size_t channel = 0; channel < channelValues.size(); ++channel) {
      const ValueVerdict& verdict = verdicts_.Find(line, fields[channel + 1], counter);
      counts.Add(verdict, channel);
      channelValues[channel] = verdict.Value;
      failing |= static_cast<unsigned>(verdict.OutOfSpec) << channel;
    }
    if (failing != 0) TakeFailingBox(fields[0], channelValues, failing);
  }
  result_.RecordLines += recordLines;
}

void RecordCollector::TakeFailingBox(std::string_view boxNumberField, const std::array<float, 4>& channelValues,
                                     unsigned failing) {
  ++result_.OutOfSpecBoxCount;
  // The box's number is read only when the box is kept.
  if (keepBoxes_) {
    result_.OutOfSpecBoxes.push_back(OutOfSpecBoxOf(BoxNumberOfField(boxNumberField), channelValues, failing));
  }
}

RecordPassResult RunRecordPass(std::string_view reportBytes, const std::string& testName,
                               const std::string& testFileName, const SpecLimits& limits) {
  RecordCollector collector(limits);
  std::vector<float> values;
  const std::string_view text = ReadableText(reportBytes);
  values.reserve(ExpectedValueCount(text));
  LineReader reader(text);
  std::string_view line;
  while (reader.Next(line)) {
    std::array<float, 4> channelValues;
    if (collector.Take(line, channelValues)) values.insert(values.end(), channelValues.begin(), channelValues.end());
  }
  RecordPassResult result = std::move(collector.Result());
  result.ChannelValues = std::move(values);
  result.OutOfSpecReport = OutOfSpecListText(testName, testFileName, result.OutOfSpecBoxes);
  result.OutOfSpecFound = !result.OutOfSpecBoxes.empty();
  return result;
}

}  // namespace vorna
