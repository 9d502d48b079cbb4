/*
 * Writes each byte as two lower-case hexadecimal digits, high half first; the byte 0x3a becomes
 * "3a".
 */
#include "history/digest_text.h"

namespace vorna {

std::string DigestText(const unsigned char* digest, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t index = 0; index < size; ++index) {
    text += kDigits[digest[index] >> 4];
    text += kDigits[digest[index] & 15];
  }
  return text;
}

}  // namespace vorna
