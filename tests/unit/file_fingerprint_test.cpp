// The report's fingerprint is the same SHA-256 in every build (OpenSSL
// natively, CNG on Windows): known digests, and a file read in several chunks.
#include <gtest/gtest.h>

#include "history/file_fingerprint.h"
#include "io/file_reader.h"
#include "test_files.h"

namespace vorna {
namespace {

TEST(FileFingerprint, IsTheSha256OfTheFilesBytes) {
  testing::TemporaryFolder folder;
  std::string large;
  for (std::size_t index = 0; index < 5 * (1u << 19) + 7; ++index) large += static_cast<char>(index % 251);
  const struct {
    const char* name;
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // Two and a half reading chunks.
      {"large", large, "ffe7fe4b5e2866a0433ec4ae27932c3f50ef8b8ff5b4aa4bc3808aaf8bd2dd70"},
  };
  for (const auto& each : cases) {
    const std::string path = folder.File(each.name);
    testing::WriteBytes(path, each.bytes);
    const FileReader file(path);
    EXPECT_EQ(FileFingerprint(file), each.digest) << each.name;
  }
}

TEST(FileFingerprint, IsEmptyForAFileThatIsNotOpen) {
  testing::TemporaryFolder folder;
  const FileReader absent(folder.File("absent"));
  EXPECT_EQ(FileFingerprint(absent), "");
}

}  // namespace
}  // namespace vorna
