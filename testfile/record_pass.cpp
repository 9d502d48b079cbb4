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

RecordCollector::RecordCollector(std::string listStart, const SpecLimits& limits, bool keepBoxes, bool keepList)
    : limits_(limits), keepBoxes_(keepBoxes), keepList_(keepList) {
  result_.OutOfSpecReport = std::move(listStart);
}

bool RecordCollector::Take(std::string_view line, std::array<float, 4>& channelValues) {
  std::string_view boxNumberField;
  if (!ParseRecordValues(line, channelValues, boxNumberField)) return false;
  ++result_.RecordLines;
  const unsigned failing = FailingChannels(channelValues, limits_);
  if (failing != 0) TakeFailingBox(boxNumberField, channelValues, failing);
  return true;
}

void RecordCollector::CountLines(ChunkedLineReader& reader, StatisticsCounter& counter) {
  // The counts are kept in this loop, where no other store can touch them,
  // and added to the counter at the end.
  StatisticsCounter::Counts counts;
  std::int32_t recordLines = 0;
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
  counter.Add(counts);
}

void RecordCollector::TakeFailingBox(std::string_view boxNumberField, const std::array<float, 4>& channelValues,
                                     unsigned failing) {
  ++result_.OutOfSpecBoxCount;
  if (!keepList_ && !keepBoxes_) return;  // the box's number is not wanted
  OutOfSpecBox found = OutOfSpecBoxOf(BoxNumberOfField(boxNumberField), channelValues, failing);
  if (keepList_) {
    AppendOutOfSpecLine(found, result_.OutOfSpecReport);
    result_.OutOfSpecFound = true;
  }
  if (keepBoxes_) result_.OutOfSpecBoxes.push_back(found);
}

RecordPassResult RunRecordPass(std::string_view reportBytes, const std::string& testName,
                               const std::string& testFileName, const SpecLimits& limits) {
  RecordCollector collector(OutOfSpecReportHeader(testName, testFileName), limits);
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
  return result;
}

}  // namespace vorna
