#include "tests/e2e/folder_snapshot_win.h"

#include <windows.h>

#include <vector>

namespace e2e {
namespace {

std::uint64_t HashOfFile(const std::string& path) {
  std::uint64_t hash = 14695981039346656037ull;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::vector<unsigned char> chunk(1 << 20);
  DWORD got = 0;
  while (ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0) {
    for (DWORD i = 0; i < got; ++i) hash = (hash ^ chunk[i]) * 1099511628211ull;
  }
  CloseHandle(file);
  return hash;
}

void AddEntries(const std::string& folder, const std::string& prefix, FolderSnapshot& snapshot) {
  WIN32_FIND_DATAA entry{};
  HANDLE search = FindFirstFileA((folder + prefix + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = entry.cFileName;
    if (name == "." || name == "..") continue;
    EntryState state;
    state.isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    state.attributes = entry.dwFileAttributes;
    state.size = static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32 | entry.nFileSizeLow;
    state.writeTime = static_cast<std::uint64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32 |
                      entry.ftLastWriteTime.dwLowDateTime;
    const std::string relative = prefix + name;
    if (state.isFolder) {
      state.writeTime = 0;  // a folder's time follows its entries, which are compared themselves
      AddEntries(folder, relative + "\\", snapshot);
    } else {
      state.hash = HashOfFile(folder + relative);
    }
    snapshot[relative] = state;
  } while (FindNextFileA(search, &entry));
  FindClose(search);
}

std::string Describe(const EntryState& state) {
  if (state.isFolder) return "folder";
  return std::to_string(state.size) + " bytes, attributes " + std::to_string(state.attributes) +
         ", time " + std::to_string(state.writeTime) + ", hash " + std::to_string(state.hash);
}

}  // namespace

bool EntryState::operator==(const EntryState& other) const {
  return isFolder == other.isFolder && attributes == other.attributes && size == other.size &&
         writeTime == other.writeTime && hash == other.hash;
}

FolderSnapshot TakeSnapshot(const std::string& folder) {
  FolderSnapshot snapshot;
  AddEntries(folder, "", snapshot);
  return snapshot;
}

std::string SnapshotDifference(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::string difference;
  for (const auto& [name, state] : before) {
    auto found = after.find(name);
    if (found == after.end()) {
      difference += "  removed: " + name + "\n";
    } else if (!(found->second == state)) {
      difference += "  changed: " + name + " (" + Describe(state) + " -> " + Describe(found->second) + ")\n";
    }
  }
  for (const auto& [name, state] : after) {
    if (before.count(name) == 0) difference += "  added: " + name + " (" + Describe(state) + ")\n";
  }
  return difference;
}

}  // namespace e2e
