#pragma once
// What a folder holds, to tell afterwards whether anything in it was
// changed, added or removed: every entry below it with its attributes, size,
// last write time and a hash of its bytes.

#include <cstdint>
#include <map>
#include <string>

namespace e2e {

struct EntryState {
  bool isFolder = false;
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
  std::uint64_t writeTime = 0;
  std::uint64_t hash = 0;  // of the bytes (FNV-1a), 0 for folders

  bool operator==(const EntryState& other) const;
};

// Entries by their path relative to the folder ("a.txt", "sub\\b.txt").
using FolderSnapshot = std::map<std::string, EntryState>;

// Takes the snapshot of `folder` (ending in a backslash), reading every
// file in full. A file that cannot be read hashes as far as it was read.
FolderSnapshot TakeSnapshot(const std::string& folder);

// One line per entry added, removed or changed from `before` to `after`;
// empty when the two are the same.
std::string SnapshotDifference(const FolderSnapshot& before, const FolderSnapshot& after);

}  // namespace e2e
