#pragma once
// The quick way to TextNumber for the fields a report is made of: a sign,
// digits and a point, read in the same walk that finds the field's end.

#include <cstdint>

#include "base/byte_search.h"

namespace vorna {

// TextNumber of a field of 1 to 8 bytes without blanks that ends at `end`,
// where the 8 bytes before `end` may be read, rounded to float, when the
// field is an optional sign, then digits with at most one point: all of it
// in a few word operations. False for a field of any other form.
inline bool ReadShortPlainDecimal(const char* begin, const char* end, float& value) {
  using namespace byte_words;
  constexpr std::uint64_t kZeros = 0x3030303030303030u;  // eight '0'
  const unsigned length = static_cast<unsigned>(end - begin);
  if (!kWordsAreLittleEndian || length == 0 || length > 8) return false;
  // The field in the top bytes of the word, '0' below it: the digits are
  // then where an eight-digit number has them, the first one lowest.
  const unsigned below = 8 - length;
  const std::uint64_t fieldBytes = ~((std::uint64_t{1} << (8 * below)) - 1);
  std::uint64_t field = (Load(end - 8) & fieldBytes) | (kZeros & ~fieldBytes);
  unsigned digits = length;
  bool negative = false;
  const unsigned first = static_cast<unsigned>(field >> (8 * below)) & 0xFF;
  if (first == '+' || first == '-') {
    negative = first == '-';
    field = (field & ~(std::uint64_t{0xFF} << (8 * below))) | (std::uint64_t{'0'} << (8 * below));
    --digits;
  }
  unsigned fractionDigits = 0;
  const std::uint64_t points = ZeroBytes(field ^ (kOnes * '.'));
  if (points != 0) {
    // The bytes below the first point move up into its place.
    const unsigned point = static_cast<unsigned>(LowestMarkedByte(points));
    const std::uint64_t lower = (std::uint64_t{1} << (8 * point)) - 1;
    const std::uint64_t upper = point == 7 ? 0 : ~((std::uint64_t{1} << (8 * (point + 1))) - 1);
    field = (field & upper) | ((field & lower) << 8) | '0';
    fractionDigits = 7 - point;
    --digits;
  }
  const bool eightDigits = (((field & 0xF0F0F0F0F0F0F0F0u) |
                             (((field + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
                            0x3333333333333333u);
  if (digits == 0 || !eightDigits) return false;
  field -= kZeros;
  field = (field * 10) + (field >> 8);
  field = (((field & 0x000000FF000000FFu) * (100 + (std::uint64_t{1000000} << 32))) +
           (((field >> 16) & 0x000000FF000000FFu) * (1 + (std::uint64_t{10000} << 32)))) >> 32;
  const std::uint32_t number = static_cast<std::uint32_t>(field);
  // Both operands are exact, so the one rounding of the division gives the
  // correctly rounded value of the text. Below 2^24 the quotient n / 10^k
  // lies further from every midpoint between two floats (2^-48 of it at
  // least) than rounding to double moves it (2^-53), so rounding it once to
  // float gives what rounding it to double and then to float gives.
  static constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  const float magnitude = number < (std::uint32_t{1} << 24)
                              ? static_cast<float>(number) / kFloatPowersOfTen[fractionDigits]
                              : static_cast<float>(static_cast<double>(number) / kPowersOfTen[fractionDigits]);
  value = negative ? -magnitude : magnitude;
  return true;
}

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
