#pragma once
// The record pass of an analysis: every line of the report in file order,
// each record line's box evaluated as its values pass.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testfile/channel_statistics.h"
#include "testfile/chunked_line_reader.h"
#include "testfile/field_verdict_cache.h"
#include "testfile/record_fields.h"

namespace vorna {

// A box as a record line gives it: its number and its four channel values.
struct BoxValues {
  float BoxNumber = 0;
  std::array<float, 4> Values{};
};

// What the record lines of a report, or of a part of one, gave.
struct RecordPassResult {
  // Every box's values in file order, when kept.
  std::vector<BoxValues> Boxes;
  // The boxes with channels out of specification, in file order, when kept.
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

// The record pass one line at a time: a record line is counted and its box
// evaluated. Memory grows with the kept boxes only.
class RecordCollector {
 public:
  // Boxes out of specification are counted, and kept when `keepBoxes`;
  // every box's values are kept when `keepValues`.
  explicit RecordCollector(bool keepBoxes = true, bool keepValues = false);

  // Every line `reader` gives: each record line (ParseRecordLine) is
  // counted and its box evaluated (EvaluateBox), its four values counted
  // in `counts` by `counter`'s verdicts. The counter's limits judge the
  // boxes; each short field text is read and judged once and then looked up.
  void CountLines(ChunkedLineReader& reader, const StatisticsCounter& counter, ClassCounts& counts);

  // The box of a record line `line` with its `fields`: its four values
  // judged and counted in `counts` (looked up in the verdict table and
  // counted at once when `lookUp`, else read and noted for CountNoted),
  // and, when a channel is out of specification, the box counted and kept
  // as asked.
  template <bool lookUp>
  void EvaluateBox(std::string_view line, const RecordFields& fields, const StatisticsCounter& counter,
                   ClassCounts& counts) {
    std::array<float, 4> channelValues;
    std::array<ValueVerdict, 4> judged;
    unsigned failing = 0;
#pragma GCC unroll 4
    for (std::size_t channel = 0; channel < channelValues.size(); ++channel) {
      const ValueVerdict& verdict = verdicts_.Find<lookUp>(line, fields[channel + 1], counter, judged[channel]);
      if constexpr (lookUp) {
        counts.Add(verdict, channel);
      } else {
        noted_[notedCount_++] = ClassCounts::PlaceOf(verdict, channel);
      }
      channelValues[channel] = verdict.Value;
      failing |= static_cast<unsigned>(verdict.OutOfSpec) << channel;
    }
    if (failing != 0) TakeFailingBox(fields[0], channelValues, failing);
    if (keepValues_) KeepValues(line, fields[0], channelValues);
  }

  // What the lines so far gave.
  RecordPassResult& Result() { return result_; }

 private:
  // CountLines for the lines of one block, up to kLinesPerBlock record
  // lines; false when the lines ran out.
  template <bool lookUp>
  bool CountBlock(ChunkedLineReader& reader, const StatisticsCounter& counter, ClassCounts& counts,
                  std::int64_t& recordLines);
  static constexpr std::int64_t kLinesPerBlock = 1024;

  // Counts the values noted since the last call in `counts`.
  void CountNoted(ClassCounts& counts);

  // Counts, and keeps when asked, a box with the channels `failing` (bit i
  // for channel i + 1) out of specification.
  void TakeFailingBox(std::string_view boxNumberField, const std::array<float, 4>& channelValues,
                      unsigned failing);
  // Keeps the box of `line` with its `channelValues`.
  void KeepValues(std::string_view line, std::string_view boxNumberField, const std::array<float, 4>& channelValues);

  std::array<std::uint16_t, 4 * 1024> staged_;
  std::size_t stagedCount_ = 0;
  // The places of the values of a block read straight from their text,
  // counted when the block ends: such a value has its class only at the
  // end of a long chain of work, and counting it at once gives the count
  // an address known that late, which holds up every count after it.
  std::array<std::uint16_t, 4 * kLinesPerBlock> noted_;
  std::size_t notedCount_ = 0;
  const bool keepBoxes_;
  const bool keepValues_;
  FieldVerdictCache verdicts_;
  RecordPassResult result_;
};

}  // namespace vorna
