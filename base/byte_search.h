#pragma once
// Finding one byte value in a run of bytes, sixteen or eight at a time,
// and the word operations on eight bytes that other quick readers share.
// The C runtime's memchr of the Windows builds goes a byte at a time, and
// the analysis calls this for every line of a report.

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorna {

namespace byte_words {
inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

inline std::uint64_t Load(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The high bit of each byte of `word` that is zero; the lowest one marked
// is exact (bytes above a zero byte may be marked too).
inline std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// Index of the byte whose high bit is the lowest one set in `marks` (not 0).
inline std::size_t LowestMarkedByte(std::uint64_t marks) {
  return static_cast<std::size_t>(__builtin_ctzll(marks)) >> 3;
}
}  // namespace byte_words

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline constexpr bool kWordsAreLittleEndian = true;
#else
inline constexpr bool kWordsAreLittleEndian = false;
#endif

// The first byte equal to `wanted` in [begin, end), or `end` when none is.
inline const char* FindByte(const char* begin, const char* end, char wanted) {
  using namespace byte_words;
#ifdef __SSE2__
  // Sixteen at a time where the processor offers it (every build here).
  const __m128i wide = _mm_set1_epi8(wanted);
  // Long runs without the byte (a chunk searched for 0x1A) sixty-four at a
  // time with one branch; the sixteen below then find it.
  while (end - begin >= 64) {
    const auto equal = [&](int at) {
      return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at)), wide);
    };
    const __m128i any = _mm_or_si128(_mm_or_si128(equal(0), equal(16)), _mm_or_si128(equal(32), equal(48)));
    if (_mm_movemask_epi8(any) != 0) break;
    begin += 64;
  }
  while (end - begin >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    const unsigned matches = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wide)));
    if (matches != 0) return begin + __builtin_ctz(matches);
    begin += 16;
  }
#endif
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(wanted);
  while (end - begin >= 8) {
    const std::uint64_t marks = ZeroBytes(Load(begin) ^ pattern);
    if (marks != 0) {
      if (kWordsAreLittleEndian) return begin + LowestMarkedByte(marks);
      break;
    }
    begin += 8;
  }
  while (begin != end && *begin != wanted) ++begin;
  return begin;
}

}  // namespace vorna
