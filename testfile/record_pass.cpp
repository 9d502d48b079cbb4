#include "testfile/record_pass.h"

#include "base/text_helpers.h"
#include "testfile/report_format.h"

namespace vorna {

std::string OutOfSpecReportHeader(const std::string& testName, const std::string& testFileName) {
  return testName + "\r\nFile " + TrimBlanks(testFileName) + "\r\n";
}

std::string OutOfSpecListText(const std::string& testName, const std::string& testFileName,
                              const std::vector<OutOfSpecBox>& boxes) {
  std::string text = OutOfSpecReportHeader(testName, testFileName);
  for (const OutOfSpecBox& box : boxes) AppendOutOfSpecLine(box, text);
  return text;
}

RecordCollector::RecordCollector(bool keepBoxes) : keepBoxes_(keepBoxes) {}

void RecordCollector::CountLines(ChunkedLineReader& reader, const StatisticsCounter& counter, ClassCounts& counts) {
  std::int64_t recordLines = 0;
  std::string_view line;
  LineBlanks blanks;
  while (reader.Next(line, blanks)) {
    RecordFields fields;
    if (!ParseRecordLine(line, blanks, fields)) continue;
    ++recordLines;
    EvaluateBox(line, fields, counter, counts);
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

}  // namespace vorna
