#pragma once
// The verdicts on channel fields, remembered by the fields' bytes: a report
// repeats the same few thousand channel texts ("911.8") a million times
// over, and finding one in a table costs a fraction of reading and judging
// it again.

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/byte_search.h"
#include "numbers/plain_decimal.h"
#include "testfile/channel_statistics.h"
#include "testfile/report_format.h"

namespace vorna {

class FieldVerdictCache {
 public:
  FieldVerdictCache() : entries_(std::make_unique<Entry[]>(kEntries)) {}

  // counter.Verdict(RecordFieldValue(line, field)): the same verdict,
  // remembered for the next field of the same bytes when `lookUp`, judged
  // straight away otherwise. `field` is one of `line`'s fields; one cache
  // serves one counter only. A verdict the table does not keep is made in
  // `judged` (the caller's, one per channel, so that neighbouring fields do
  // not wait for each other). The verdict stays valid until the next call
  // with the same `judged`.
  template <bool lookUp>
  const ValueVerdict& Find(std::string_view line, std::string_view field, const StatisticsCounter& counter,
                           ValueVerdict& judged) {
    const char* const end = field.data() + field.size();
    const unsigned length = static_cast<unsigned>(field.size());
    // Fields of 1 to 8 bytes with 8 bytes to read before their end are
    // looked up, and those of the plain form kept; any other field, and
    // every field of a block not looked up, is read and judged each time
    // it comes.
    if (!lookUp || !kWordsAreLittleEndian || length == 0 || length > 8 || end - line.data() < 8) {
      float value = 0;
      if (!PlainFieldValue(line, field, value)) return judged = JudgedOnce(line, field, counter);
      return judged = counter.Verdict(value);
    }
    // The field's bytes on top, blanks below: no field holds a blank, so
    // another field or another length gives another key.
    const std::uint64_t fieldBytes = ~std::uint64_t{0} << (8 * (8 - length));
    const std::uint64_t key = (byte_words::Load(end - 8) & fieldBytes) | (kNoField & ~fieldBytes);
    // The digits that vary most sit in the top bytes; folding them down
    // spreads them over the slots.
    Entry& entry = entries_[((key ^ (key >> 32)) * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits)];
    if (entry.Key == key) return entry.Verdict;
    ++missed_;
    float value = 0;
    if (!ReadShortPlainDecimal(field.data(), end, value)) return judged = JudgedOnce(line, field, counter);
    entry.Key = key;
    entry.Verdict = counter.Verdict(value);
    return entry.Verdict;
  }

  // Whether the next block of fields is to be looked up. Fields that are
  // nearly all different (values written with many decimals) find little
  // in the table: when more than half of a block's fields missed it, the
  // next kBlocksSkipping blocks are judged straight away, then the table is
  // tried again.
  bool LookUpNext() const { return blocksSkipping_ == 0; }
  // A block of `fields` fields ends.
  void BlockDone(std::size_t fields) {
    if (blocksSkipping_ != 0) {
      --blocksSkipping_;
    } else if (missed_ > fields / 2) {
      blocksSkipping_ = kBlocksSkipping;
    }
    missed_ = 0;
  }

 private:
  static ValueVerdict JudgedOnce(std::string_view line, std::string_view field, const StatisticsCounter& counter) {
    return counter.Verdict(RecordFieldValue(line, field));
  }

  // 16384 slots of 16 bytes: room for the few thousand texts of a report,
  // with few of them sharing a slot.
  static constexpr unsigned kSlotBits = 14;
  static constexpr std::size_t kEntries = std::size_t{1} << kSlotBits;
  // Eight blanks: the key of no field, since a key's top byte is its
  // field's last; an empty slot holds it.
  static constexpr std::uint64_t kNoField = byte_words::kOnes * ' ';
  struct Entry {
    std::uint64_t Key = kNoField;
    ValueVerdict Verdict;
  };
  std::unique_ptr<Entry[]> entries_;
  static constexpr unsigned kBlocksSkipping = 64;
  std::size_t missed_ = 0;
  unsigned blocksSkipping_ = 0;
};

}  // namespace vorna
