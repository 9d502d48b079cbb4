/*
 * Converts a report's boxes to and from the stored byte form: every float becomes 4 little-endian
 * bytes, box numbers go into one string and each box's four values into another. StoredBoxesOf
 * writes both strings. When reading back, BoxSetOfBytes decodes the numbers and indexes them by
 * BoxKey, BoxesHeld checks membership against that index, and BoxValuesOfBytes pairs the decoded
 * numbers with the value bytes by position.
 */
#include "history/stored_values.h"

#include <algorithm>
#include <cstring>

namespace vorna {

// The float's bits are copied into an integer and written lowest byte first, so the byte order
// does not depend on the host.
void AppendStoredFloat(float value, std::string& bytes) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// The caller must make sure 4 bytes are readable at `bytes`.
float StoredFloatAt(const unsigned char* bytes) {
  const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                             static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint32_t BoxKey(float box) {
  // -0 compares equal to 0, so this assignment turns both into +0, and they get the same key bits.
  if (box == 0) box = 0;
  std::uint32_t bits;
  std::memcpy(&bits, &box, sizeof bits);
  return bits;
}

std::int64_t BytesHash(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
  // The copy keeps the bits, so a hash of 2^63 or more comes out negative.
  std::int64_t signedHash;
  std::memcpy(&signedHash, &hash, sizeof signedHash);
  return signedHash;
}

StoredBoxes StoredBoxesOf(const std::vector<BoxValues>& boxes) {
  StoredBoxes stored;
  stored.BoxNumbers.reserve(boxes.size() * 4);
  stored.Values.reserve(boxes.size() * 16);
  for (const BoxValues& box : boxes) {
    AppendStoredFloat(box.BoxNumber, stored.BoxNumbers);
    for (const float value : box.Values) AppendStoredFloat(value, stored.Values);
  }
  return stored;
}

BoxSet BoxSetOfBytes(const std::string& bytes) {
  BoxSet set;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // Trailing bytes that do not fill a whole float are ignored; for example, 10 bytes give 2
  // numbers.
  set.Numbers.resize(bytes.size() / 4);
  for (std::size_t index = 0; index < set.Numbers.size(); ++index) {
    set.Numbers[index] = StoredFloatAt(data + index * 4);
    // A repeated box overwrites its earlier entry, so the map keeps the highest line index.
    set.LastLine[BoxKey(set.Numbers[index])] = static_cast<std::uint32_t>(index);
  }
  return set;
}

std::vector<bool> BoxesHeld(const BoxSet& set, const std::vector<float>& boxes) {
  std::vector<bool> held(boxes.size());
  for (std::size_t index = 0; index < boxes.size(); ++index) held[index] = set.LastLine.count(BoxKey(boxes[index])) != 0;
  return held;
}

std::vector<BoxValues> BoxValuesOfBytes(const BoxSet& set, const std::string& values) {
  // Only boxes with both a number and a full 16 bytes of values are kept; for example, 3 numbers
  // and 40 value bytes give 2 boxes.
  std::vector<BoxValues> boxes(std::min(set.Numbers.size(), values.size() / 16));
  const auto* data = reinterpret_cast<const unsigned char*>(values.data());
  for (std::size_t index = 0; index < boxes.size(); ++index) {
    boxes[index].BoxNumber = set.Numbers[index];
    for (std::size_t channel = 0; channel < 4; ++channel) {
      boxes[index].Values[channel] = StoredFloatAt(data + index * 16 + channel * 4);
    }
  }
  return boxes;
}

}  // namespace vorna
