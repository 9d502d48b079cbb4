#pragma once
// The runs of non-blank bytes of a short line, found for the whole line at
// once: a record line is a handful of fields between runs of blanks, and
// finding them byte by byte costs more than reading their digits.

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorna {

// Lines of this many bytes at most have their runs found at once.
inline constexpr std::size_t kMostBytesForBlankMask = 64;

// Bit i set when byte i of `line` (of `size` bytes, 16 to 64) is a blank
// (0x20); bits from `size` up stay clear. Reads only the line's bytes.
// False when the processor offers no way to do it at once.
inline bool BlankMask(const char* line, std::size_t size, std::uint64_t& mask) {
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi8(' ');
  const auto blanksAt = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, blank))));
  };
  mask = 0;
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16) mask |= blanksAt(line + at) << at;
  if (at < size) {
    // The last sixteen bytes, of which the top size - at are not counted yet.
    mask |= (blanksAt(line + size - 16) >> (16 - (size - at))) << at;
  }
  return true;
#else
  (void)line;
  (void)size;
  (void)mask;
  return false;
#endif
}

// Bit i of `wantedMask` set when byte i of the 64 bytes at `bytes` is
// `wanted`, of `blankMask` when it is a blank: a line end and the blanks of
// the line before it in one look. False when the processor offers no way
// to do it at once.
inline bool WantedAndBlankMasks(const char* bytes, char wanted, std::uint64_t& wantedMask,
                                std::uint64_t& blankMask) {
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i sought = _mm_set1_epi8(wanted);
  wantedMask = 0;
  blankMask = 0;
  for (unsigned at = 0; at < 64; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    wantedMask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, sought)))) << at;
    blankMask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, blank)))) << at;
  }
  return true;
#else
  (void)bytes;
  (void)wanted;
  (void)wantedMask;
  (void)blankMask;
  return false;
#endif
}

// The blank masks of a line, when whoever found the line had them at hand:
// lines of at most 127 bytes. Bit i of Mask for byte i, bit i of HighMask
// for byte 64 + i (0 for a line of at most 64 bytes).
struct LineBlanks {
  bool Known = false;
  std::uint64_t Mask = 0;
  std::uint64_t HighMask = 0;
};

}  // namespace vorna
