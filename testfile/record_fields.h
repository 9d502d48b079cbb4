#pragma once
// Finding the fields of a record line. This runs for every line of a
// report, so the usual line (blanks, a sequence number from 1, then
// fields between runs of blanks, at most 64 bytes in all) is settled here,
// inline, from the line's blank mask; every other line goes the general
// way.

#include <array>
#include <cstdint>
#include <string_view>

#include "testfile/blank_runs.h"

namespace vorna {

// The fields of a record line: the box number's, then channels 1 to 4;
// each a run of non-blanks within the line, empty (at the line's end) when
// missing.
using RecordFields = std::array<std::string_view, 5>;

// ParseRecordLine for a line of any form: the record test reads the first
// four characters as a number.
bool ParseRecordLineOfAnyForm(std::string_view line, RecordFields& fields);

// ParseRecordLine for a line of 65 to 128 bytes: its fields from two blank
// masks (FieldsFromTwoBlankMasks) when the usual record test settles it.
// A call of its own, so that the usual short line's reading stays inline.
bool ParseLongRecordLine(std::string_view line, RecordFields& fields);

// Fields 1 to 5 of `line`, of at most 64 bytes, from its blank mask: the
// runs of non-blanks after the first. A run starts at a non-blank after a
// blank (or the line's start) and ends at one before a blank (or the
// line's end).
inline void FieldsFromBlankMask(std::string_view line, std::uint64_t blanks, RecordFields& fields) {
  const std::uint64_t inLine = line.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << line.size()) - 1;
  const std::uint64_t filled = ~blanks & inLine;
  std::uint64_t starts = filled & ~(filled << 1);
  std::uint64_t lasts = filled & ~(filled >> 1);
  starts &= starts - 1;  // the first run is no field
  lasts &= lasts - 1;
  for (std::string_view& field : fields) {
    if (starts == 0) {
      field = std::string_view(line.data() + line.size(), 0);
      continue;
    }
    const unsigned first = static_cast<unsigned>(__builtin_ctzll(starts));
    field = std::string_view(line.data() + first, static_cast<unsigned>(__builtin_ctzll(lasts)) + 1 - first);
    starts &= starts - 1;
    lasts &= lasts - 1;
  }
}

// ParseRecordLine for a line of at most 64 bytes with its blank mask.
inline bool ParseRecordLineFromBlanks(std::string_view line, std::uint64_t blanks, RecordFields& fields) {
  // Blanks and then a digit from 1 to 9 within the first four bytes make a
  // record without the number being read.
  const std::uint64_t inLine = line.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << line.size()) - 1;
  const std::uint64_t leading = ~blanks & inLine & 0xF;
  if (leading != 0) {
    const char first = line[static_cast<unsigned>(__builtin_ctzll(leading))];
    if (first >= '1' && first <= '9') {
      FieldsFromBlankMask(line, blanks, fields);
      return true;
    }
  }
  return ParseRecordLineOfAnyForm(line, fields);
}

// Fields 1 to 5 of `line`, of 65 to 128 bytes, from the blank masks of its
// first 64 bytes (`low`) and of the rest (`high`): as FieldsFromBlankMask,
// with the runs carried across the two words.
inline void FieldsFromTwoBlankMasks(std::string_view line, std::uint64_t low, std::uint64_t high,
                                    RecordFields& fields) {
  const std::size_t highBytes = line.size() - 64;
  const std::uint64_t inHigh = highBytes == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << highBytes) - 1;
  const std::uint64_t filled[2] = {~low, ~high & inHigh};
  const std::uint64_t starts[2] = {filled[0] & ~(filled[0] << 1),
                                   filled[1] & ~((filled[1] << 1) | (filled[0] >> 63))};
  const std::uint64_t lasts[2] = {filled[0] & ~((filled[0] >> 1) | (filled[1] << 63)), filled[1] & ~(filled[1] >> 1)};
  // The runs in order across the two words, the first one dropped (it is
  // no field); a run that is not there starts at the line's end.
  std::uint64_t startsLow = starts[0], startsHigh = starts[1];
  std::uint64_t lastsLow = lasts[0], lastsHigh = lasts[1];
  const auto takeLowest = [](std::uint64_t& lowWord, std::uint64_t& highWord, std::size_t none) -> std::size_t {
    if (lowWord != 0) {
      const std::size_t at = static_cast<unsigned>(__builtin_ctzll(lowWord));
      lowWord &= lowWord - 1;
      return at;
    }
    if (highWord != 0) {
      const std::size_t at = 64 + static_cast<unsigned>(__builtin_ctzll(highWord));
      highWord &= highWord - 1;
      return at;
    }
    return none;
  };
  takeLowest(startsLow, startsHigh, 0);
  takeLowest(lastsLow, lastsHigh, 0);
  for (std::string_view& field : fields) {
    const std::size_t first = takeLowest(startsLow, startsHigh, line.size());
    const std::size_t last = takeLowest(lastsLow, lastsHigh, line.size() - 1);
    field = std::string_view(line.data() + first, last + 1 - first);
  }
}

// ParseRecordLine for a line of 65 to 128 bytes with its blank masks
// (FieldsFromTwoBlankMasks).
inline bool ParseRecordLineFromTwoBlankMasks(std::string_view line, std::uint64_t low, std::uint64_t high,
                                             RecordFields& fields) {
  // The record test as for a short line: blanks, then a digit from 1 to 9,
  // within the first four bytes.
  const std::uint64_t leading = ~low & 0xF;
  if (leading != 0) {
    const char first = line[static_cast<unsigned>(__builtin_ctzll(leading))];
    if (first >= '1' && first <= '9') {
      FieldsFromTwoBlankMasks(line, low, high, fields);
      return true;
    }
  }
  return ParseRecordLineOfAnyForm(line, fields);
}

// The blank masks of the 65 to 128 bytes of `line`: bytes 0 to 63 in
// `low`, the rest in `high`. False when the processor offers no way to
// find them at once.
inline bool TwoBlankMasks(std::string_view line, std::uint64_t& low, std::uint64_t& high) {
  std::uint64_t last = 0;
  if (!BlankMask(line.data(), 64, low) || !BlankMask(line.data() + line.size() - 64, 64, last)) return false;
  high = last >> (128 - line.size());
  return true;
}

// True for a record line, with its fields in `fields`; false for any other
// line, whose fields are not looked for. A line is a record when its first
// four characters, read by the text-number rule, give a value above 0; its
// fields 1 to 5 are the runs of non-blanks after the first
// (separated by runs of blanks; tabs do not separate): the box number and
// the four channel values, each read by RecordFieldValue (a missing field
// is empty and reads 0). `blanks` is the line's blank mask if known.
inline bool ParseRecordLine(std::string_view line, const LineBlanks& blanks, RecordFields& fields) {
  if (blanks.Known) {
    return line.size() <= kMostBytesForBlankMask
               ? ParseRecordLineFromBlanks(line, blanks.Mask, fields)
               : ParseRecordLineFromTwoBlankMasks(line, blanks.Mask, blanks.HighMask, fields);
  }
  std::uint64_t mask = 0;
  if (line.size() >= 16 && line.size() <= kMostBytesForBlankMask && BlankMask(line.data(), line.size(), mask)) {
    return ParseRecordLineFromBlanks(line, mask, fields);
  }
  if (line.size() > kMostBytesForBlankMask && line.size() <= 2 * kMostBytesForBlankMask) {
    return ParseLongRecordLine(line, fields);
  }
  return ParseRecordLineOfAnyForm(line, fields);
}
inline bool ParseRecordLine(std::string_view line, RecordFields& fields) {
  return ParseRecordLine(line, LineBlanks{}, fields);
}

}  // namespace vorna
