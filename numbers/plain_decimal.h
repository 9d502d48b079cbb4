#pragma once
// The quick way to TextNumber for the fields a report is made of: a sign,
// digits and a point, read in the same walk that finds the field's end.

#include <cstdint>

#include "base/byte_search.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorna {

namespace plain_decimal_detail {
// The value of eight ASCII digits in a word, the first one lowest.
inline std::uint32_t EightDigitsValue(std::uint64_t digits) {
  digits -= 0x3030303030303030u;
  digits = (digits * 10) + (digits >> 8);
  digits = (((digits & 0x000000FF000000FFu) * (100 + (std::uint64_t{1000000} << 32))) +
            (((digits >> 16) & 0x000000FF000000FFu) * (1 + (std::uint64_t{10000} << 32)))) >> 32;
  return static_cast<std::uint32_t>(digits);
}
// Whether every byte of the word is an ASCII digit.
inline bool AreEightDigits(std::uint64_t bytes) {
  return ((bytes & 0xF0F0F0F0F0F0F0F0u) | (((bytes + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
         0x3333333333333333u;
}
}  // namespace plain_decimal_detail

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
  if (digits == 0 || !plain_decimal_detail::AreEightDigits(field)) return false;
  const std::uint32_t number = plain_decimal_detail::EightDigitsValue(field);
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

#ifdef __SSE2__
// TextNumber of a field of 1 to 16 bytes without blanks that ends at
// `end`, where the 16 bytes before `end` may be read, rounded to float,
// when the field is an optional sign, then digits with at most one point
// and a value up to 2^53: all sixteen bytes at once, with no turn that
// depends on the field's length or form. Values written with a varying
// number of decimals ("890.94442", "942.0271") are read this way. False
// for a field of any other form.
inline bool ReadPlainDecimalOfSixteenBytes(const char* begin, const char* end, float& value) {
  // Sliding windows over these give a mask of the bytes from a position
  // on, or before it.
  alignas(16) static constexpr unsigned char kFromWindow[32] = {
      0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  alignas(16) static constexpr unsigned char kBeforeWindow[32] = {
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
  const unsigned length = static_cast<unsigned>(end - begin);
  if (length == 0 || length > 16) return false;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
  // The field is the top `length` bytes; a digit's value is its byte less
  // '0', and a byte is a digit when that is at most 9.
  const __m128i inField = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFromWindow + length));
  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i digits = _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values), inField);
  const unsigned points =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')), inField)));
  const unsigned others = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(digits, inField)));
  // Allowed besides digits: the first point, and a sign as the first byte.
  const unsigned below = 16 - length;
  const char first = *begin;
  const bool signed_ = first == '+' || first == '-';
  const unsigned point = points != 0 ? static_cast<unsigned>(__builtin_ctz(points)) : 0;
  const unsigned allowed = (points & (0u - points)) | (static_cast<unsigned>(signed_) << below);
  if ((others & ~allowed) != 0 || length == static_cast<unsigned>(signed_) + (points != 0)) return false;
  // The digits before the point move up one byte into its place, so that
  // they are where the number without its point has them.
  const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBeforeWindow + 16 - point));
  const __m128i kept = _mm_and_si128(values, digits);
  const __m128i closed = _mm_or_si128(_mm_slli_si128(_mm_and_si128(kept, before), 1), _mm_andnot_si128(before, kept));
  // Pairs, fours and eights of digits: two eight-digit numbers, the first
  // one the upper half.
  const __m128i zero = _mm_setzero_si128();
  const __m128i tens = _mm_set1_epi32(0x0001000A);  // 10, 1 in each pair of 16-bit lanes
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(closed, zero), tens),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(closed, zero), tens));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));  // 100, 1
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));  // 10000, 1
  const std::uint64_t number =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights))) * 100000000u +
      static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
  if (number > (std::uint64_t{1} << 53)) return false;
  // The same two roundings as the reading of any plain decimal: the exact
  // quotient to double, then to float (for a field of at most eight bytes
  // the same value as ReadShortPlainDecimal's).
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const unsigned fractionDigits = points != 0 ? 15 - point : 0;
  const double magnitude = static_cast<double>(static_cast<std::int64_t>(number)) / kPowersOfTen[fractionDigits];
  value = static_cast<float>(first == '-' ? -magnitude : magnitude);
  return true;
}
#endif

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
