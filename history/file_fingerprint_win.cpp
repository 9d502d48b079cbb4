// The fingerprint through the platform's CNG (bcrypt.dll, Windows Vista
// and later): the same SHA-256 as every other build takes of the same bytes.
#include <windows.h>
#include <bcrypt.h>

#include <limits>
#include <vector>

#include "history/digest_text.h"
#include "history/file_fingerprint.h"
#include "io/file_part_source.h"

namespace vorna {
namespace {

// An open SHA-256 algorithm provider and one hash object of it.
class Sha256Hash {
 public:
  Sha256Hash() {
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
      algorithm_ = nullptr;
      return;
    }
    if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm_, &hash_, nullptr, 0, nullptr, 0, 0))) hash_ = nullptr;
  }
  ~Sha256Hash() {
    if (hash_ != nullptr) BCryptDestroyHash(hash_);
    if (algorithm_ != nullptr) BCryptCloseAlgorithmProvider(algorithm_, 0);
  }
  Sha256Hash(const Sha256Hash&) = delete;
  Sha256Hash& operator=(const Sha256Hash&) = delete;

  bool valid() const { return hash_ != nullptr; }
  bool Add(const char* bytes, ULONG count) {
    return BCRYPT_SUCCESS(
        BCryptHashData(hash_, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes)), count, 0));
  }
  bool Finish(unsigned char (&digest)[32]) { return BCRYPT_SUCCESS(BCryptFinishHash(hash_, digest, 32, 0)); }

 private:
  BCRYPT_ALG_HANDLE algorithm_ = nullptr;
  BCRYPT_HASH_HANDLE hash_ = nullptr;
};

}  // namespace

std::string FileFingerprint(const FileReader& file) {
  if (!file.IsOpen()) return {};
  Sha256Hash hash;
  if (!hash.valid()) return {};
  FilePartSource source(file, 0, std::numeric_limits<std::uint64_t>::max());
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const std::int64_t read = source.Read(buffer.data(), buffer.size());
    if (read < 0) return {};
    if (read == 0) break;
    if (!hash.Add(buffer.data(), static_cast<ULONG>(read))) return {};
  }
  unsigned char digest[32];
  if (!hash.Finish(digest)) return {};
  return DigestText(digest, sizeof digest);
}

}  // namespace vorna
