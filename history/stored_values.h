#pragma once
// The bytes in which every history store keeps a report's boxes and values:
// box numbers as 4-byte little-endian floats (a box set, shared by the
// reports of the same boxes in the same order), each box's four values as
// 16 bytes in the same order, whatever the machine's own byte order.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "testfile/record_pass.h"

namespace vorna {

// `value` appended to `bytes` as 4 little-endian bytes.
void AppendStoredFloat(float value, std::string& bytes);

// The float of the 4 little-endian bytes at `bytes`.
float StoredFloatAt(const unsigned char* bytes);

// A box number as a key: 0 and -0 are one box.
std::uint32_t BoxKey(float box);

// FNV-1a over `bytes`, as a signed integer (the type the databases keep).
std::int64_t BytesHash(const std::string& bytes);

// The box set and values of `boxes`, in file order.
struct StoredBoxes {
  std::string BoxNumbers;
  std::string Values;
};
StoredBoxes StoredBoxesOf(const std::vector<BoxValues>& boxes);

// A box set read back: its numbers in line order, and for each box
// (by BoxKey) its last line.
struct BoxSet {
  std::vector<float> Numbers;
  std::unordered_map<std::uint32_t, std::uint32_t> LastLine;
};
BoxSet BoxSetOfBytes(const std::string& bytes);

// For each of `boxes`, whether `set` holds it.
std::vector<bool> BoxesHeld(const BoxSet& set, const std::vector<float>& boxes);

// The boxes of a report: `set`'s numbers with the values in `values`, as
// many as both hold.
std::vector<BoxValues> BoxValuesOfBytes(const BoxSet& set, const std::string& values);

}  // namespace vorna
