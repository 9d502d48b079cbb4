#pragma once
// Files as they arrive from outside, made by the scenarios themselves: a
// report's text, huge sparse files, a file another process holds, a folder
// that refuses new files.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// One record line: the box number and the four channel fields as written.
struct ReportRow {
  std::string box;
  std::string channels[4];
};

// A report as the recorder writes it: its header lines (identification,
// date, `testName`), then one record line per row, each line ending in
// `lineEnd`.
std::string ReportText(const std::string& testName, const std::vector<ReportRow>& rows,
                       const std::string& lineEnd = "\r\n");

// Two boxes whose Geophone resistance values are all in specification.
const std::vector<ReportRow>& InSpecRows();

// `count` bytes of noise, the same for the same `seed`.
std::string NoiseBytes(std::size_t count, std::uint32_t seed);

// Writes `head`, then extends the file with zero bytes to `size` without
// writing them (sparse where the file system allows it).
void MakeSparseFile(const std::string& path, const std::string& head, std::uint64_t size);

// A file held open by this process with no sharing, as another program
// holding it would, until this object goes.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path);
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

 private:
  HANDLE handle_;
};

// A folder that refuses new files until this object goes: its read-only
// attribute is set and, since Wine lets its root user write anywhere, the
// host's immutable flag too (through chattr). Throws when the folder still
// accepts a new file afterwards.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::string& folder);  // ends in a backslash
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

 private:
  std::string folder_;
};

}  // namespace e2e
