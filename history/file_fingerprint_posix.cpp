#include <dlfcn.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <vector>

#include "history/digest_text.h"
#include "history/file_fingerprint.h"
#include "io/file_part_source.h"

namespace vorna {
namespace {

// OpenSSL's libcrypto, loaded when the first fingerprint is taken: its
// SHA-256 uses the processor's own instructions where it has them, and
// loading it at every start would cost runs without a history most of a
// millisecond.
struct CryptoLibrary {
  decltype(&::EVP_MD_CTX_new) NewContext;
  decltype(&::EVP_MD_CTX_free) FreeContext;
  decltype(&::EVP_sha256) Sha256;
  decltype(&::EVP_DigestInit_ex) Init;
  decltype(&::EVP_DigestUpdate) Update;
  decltype(&::EVP_DigestFinal_ex) Final;
};

// The library as the system's package installs it (its run-time name).
constexpr const char* kCryptoFileName = "libcrypto.so.3";

const CryptoLibrary* LoadCrypto() {
  // Kept loaded for the rest of the run, like a library linked at start.
  void* const handle = dlopen(kCryptoFileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static CryptoLibrary library;
  const auto entry = [handle](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
    return function != nullptr;
  };
  const bool complete = entry(library.NewContext, "EVP_MD_CTX_new") & entry(library.FreeContext, "EVP_MD_CTX_free") &
                        entry(library.Sha256, "EVP_sha256") & entry(library.Init, "EVP_DigestInit_ex") &
                        entry(library.Update, "EVP_DigestUpdate") & entry(library.Final, "EVP_DigestFinal_ex");
  return complete ? &library : nullptr;
}

const CryptoLibrary* Crypto() {
  static const CryptoLibrary* const library = LoadCrypto();
  return library;
}

}  // namespace

std::string FileFingerprint(const FileReader& file) {
  const CryptoLibrary* const crypto = Crypto();
  if (crypto == nullptr || !file.IsOpen()) return {};
  FilePartSource source(file, 0, std::numeric_limits<std::uint64_t>::max());
  const std::unique_ptr<EVP_MD_CTX, decltype(crypto->FreeContext)> context(crypto->NewContext(), crypto->FreeContext);
  if (!context || crypto->Init(context.get(), crypto->Sha256(), nullptr) != 1) return {};
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const std::int64_t read = source.Read(buffer.data(), buffer.size());
    if (read < 0) return {};
    if (read == 0) break;
    if (crypto->Update(context.get(), buffer.data(), static_cast<std::size_t>(read)) != 1) return {};
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  if (crypto->Final(context.get(), digest, &digestSize) != 1 || digestSize != 32) return {};
  return DigestText(digest, digestSize);
}

}  // namespace vorna
