/*
 * Builds the out-of-specification list text and runs the record pass over a reader's lines.
 * CountLines groups lines into blocks of up to kLinesPerBlock record lines, and before each block
 * the verdict cache's miss count chooses whether the block's fields are looked up. In blocks that
 * are not looked up, EvaluateBox only notes each value's place, and CountNoted adds those places
 * to the counts when the block ends. Failing boxes and kept values go into result_.
 */
#include "testfile/record_pass.h"

#include "base/text_helpers.h"
#include "testfile/report_format.h"

namespace vorna {

std::string OutOfSpecReportHeader(const std::string& testName, const std::string& testFileName) {
  // Both header lines end in CR LF, and the file name is trimmed of blanks.
  return testName + "\r\nFile " + TrimBlanks(testFileName) + "\r\n";
}

std::string OutOfSpecListText(const std::string& testName, const std::string& testFileName,
                              const std::vector<OutOfSpecBox>& boxes) {
  std::string text = OutOfSpecReportHeader(testName, testFileName);
  for (const OutOfSpecBox& box : boxes) AppendOutOfSpecLine(box, text);
  return text;
}

RecordCollector::RecordCollector(bool keepBoxes, bool keepValues) : keepBoxes_(keepBoxes), keepValues_(keepValues) {}

template <bool lookUp>
bool RecordCollector::CountBlock(ChunkedLineReader& reader, const StatisticsCounter& counter, ClassCounts& counts,
                                 std::int64_t& recordLines) {
  // The block is measured in record lines, so other lines do not shorten it; noted_ holds four
  // places per record line, 4096 in all.
  const std::int64_t blockEnd = recordLines + kLinesPerBlock;
  std::string_view line;
  LineBlanks blanks;
  bool more = true;
  while (recordLines < blockEnd) {
    if (!reader.Next(line, blanks)) {
      more = false;
      break;
    }
    RecordFields fields;
    // Lines that are not records are skipped and do not count toward the block.
    if (!ParseRecordLine(line, blanks, fields)) continue;
    ++recordLines;
    EvaluateBox<lookUp>(line, fields, counter, counts);
  }
  // In a lookUp block nothing is noted, so this call adds nothing.
  CountNoted(counts);
  return more;
}

void RecordCollector::CountLines(ChunkedLineReader& reader, const StatisticsCounter& counter, ClassCounts& counts) {
  // The lines in blocks: the verdict table decides for each block whether
  // its fields are looked up, so that no field pays for keeping count.
  std::int64_t recordLines = 0;
  for (bool more = true; more;) {
    const std::int64_t blockStart = recordLines;
    more = verdicts_.LookUpNext() ? CountBlock<true>(reader, counter, counts, recordLines)
                                  : CountBlock<false>(reader, counter, counts, recordLines);
    // Each record line gives four fields: a full block reports 4096 fields, and more than 2048
    // misses make the next 64 blocks skip the lookup.
    verdicts_.BlockDone(static_cast<std::size_t>(recordLines - blockStart) * 4);
  }
  // The count is added, so repeated calls accumulate.
  result_.RecordLines += recordLines;
}

void RecordCollector::CountNoted(ClassCounts& counts) {
  for (std::size_t index = 0; index < notedCount_; ++index) counts.AddAt(noted_[index]);
  notedCount_ = 0;
}

void RecordCollector::KeepValues(std::string_view line, std::string_view boxNumberField,
                                 const std::array<float, 4>& channelValues) {
  float boxNumber = 0;
  // The plain form is tried first, and BoxNumberOfField is used only when it fails.
  if (!PlainFieldValue(line, boxNumberField, boxNumber)) boxNumber = BoxNumberOfField(boxNumberField);
  result_.Boxes.push_back({boxNumber, channelValues});
}

void RecordCollector::TakeFailingBox(std::string_view boxNumberField, const std::array<float, 4>& channelValues,
                                     unsigned failing) {
  // The box is counted whether or not it is kept.
  ++result_.OutOfSpecBoxCount;
  // The box's number is read only when the box is kept.
  if (keepBoxes_) {
    result_.OutOfSpecBoxes.push_back(OutOfSpecBoxOf(BoxNumberOfField(boxNumberField), channelValues, failing));
  }
}

}  // namespace vorna
