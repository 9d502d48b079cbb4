/*
 * Hashes a whole open file with OpenSSL's SHA-256, reading it in one-megabyte chunks, and writes
 * the 32-byte digest as hexadecimal text. The context is freed on every return. Any failure to set
 * up, read or hash gives an empty string.
 */
#include "history/file_fingerprint.h"

#include <openssl/evp.h>

#include <memory>

#include <limits>
#include <vector>

#include "io/file_part_source.h"

namespace vorna {

std::string FileFingerprint(const FileReader& file) {
  if (!file.IsOpen()) return {};
  // The largest possible length takes the part from offset 0 through to the file's end, whatever
  // its size.
  FilePartSource source(file, 0, std::numeric_limits<std::uint64_t>::max());
  // OpenSSL's SHA-256 uses the processor's own instructions where it has
  // them: the fingerprint then costs a fraction of the analysis.
  const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return {};
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const std::int64_t read = source.Read(buffer.data(), buffer.size());
    if (read < 0) return {};
    if (read == 0) break;
    if (EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(read)) != 1) return {};
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  // A digest of any size other than 32 bytes is not SHA-256 and gives no fingerprint.
  if (EVP_DigestFinal_ex(context.get(), digest, &digestSize) != 1 || digestSize != 32) return {};
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int index = 0; index < digestSize; ++index) {
    const unsigned char byte = digest[index];
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace vorna
