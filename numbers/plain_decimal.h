#pragma once
// The quick way to TextNumber for the fields a report is made of: a sign,
// digits and a point, read in the same walk that finds the field's end.

#include <cstdint>

namespace vorna {

// Reads the field starting at `position`, up to the first blank (0x20) or
// `end`. When it is an optional sign, then digits with at most one point
// (at least one digit, at most 19 in all) whose value is a quotient of two
// doubles held exactly, sets `value` to what TextNumber gives for the
// field, moves `position` to the field's end and returns true. Otherwise
// returns false and leaves `position` where it was: TextNumber then reads
// the field.
inline bool ReadPlainDecimalField(const char*& position, const char* end, double& value) {
  // Powers of ten held exactly by a double.
  static constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kMostDigits = 19;  // 10^19 - 1 fits 64 bits
  constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
  const char* cursor = position;
  bool negative = false;
  if (cursor != end && (*cursor == '+' || *cursor == '-')) {
    negative = *cursor == '-';
    ++cursor;
  }
  std::uint64_t digits = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; cursor != end && *cursor != ' '; ++cursor) {
    const unsigned digit = static_cast<unsigned char>(*cursor) - static_cast<unsigned>('0');
    if (digit < 10) {
      digits = digits * 10 + digit;
      ++digitCount;
      fractionDigits += point;
    } else if (*cursor == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digitCount == 0 || digitCount > kMostDigits || digits > kLargestExactInteger) return false;
  // Both operands are exact, so the one rounding of the division gives the
  // correctly rounded value of the decimal text.
  const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
  value = negative ? -magnitude : magnitude;
  position = cursor;
  return true;
}

}  // namespace vorna
