// Win32 file reader: opened with share mode 0, like every file of the system.
#include <windows.h>

#include <algorithm>

#include "base/win_handles_win.h"
#include "io/file_reader.h"
#include "io/system_error_text_win.h"

namespace vorna {
struct FileReader::Handle {
  ScopedHandle file;
};

FileReader::FileReader(const std::string& path) : handle_(std::make_unique<Handle>()) {
  std::string windowsPath = path;
  // CreateFileA is given the path with forward slashes turned into backslashes, so a/b opens as
  // a\b.
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  // Share mode 0 denies other openers read, write and delete access while this handle lives, and
  // OPEN_EXISTING never creates the file.
  handle_->file = ScopedHandle(CreateFileA(windowsPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle_->file.valid()) error_ = SystemErrorText();
}

FileReader::~FileReader() = default;

bool FileReader::IsOpen() const { return handle_->file.valid(); }

std::int64_t FileReader::Read(char* buffer, std::size_t capacity) {
  if (!IsOpen()) return -1;
  DWORD got = 0;
  // ReadFile takes a DWORD count, so capping at 2^30 bytes keeps a larger capacity from wrapping;
  // the caller then sees a short read.
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
  if (!ReadFile(handle_->file.get(), buffer, wanted, &got, nullptr)) {
    error_ = SystemErrorText();
    return -1;
  }
  // A successful read of zero bytes marks the end of the file.
  return got;
}

std::int64_t FileReader::Size(std::string& error) const {
  LARGE_INTEGER size{};
  if (!IsOpen() || !GetFileSizeEx(handle_->file.get(), &size)) {
    error = IsOpen() ? SystemErrorText() : error_;
    return -1;
  }
  return size.QuadPart;
}

std::optional<FileReader::Stamp> FileReader::CurrentStamp() const {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!IsOpen() || !GetFileInformationByHandle(handle_->file.get(), &information)) return std::nullopt;
  Stamp stamp;
  // The size comes in two 32-bit halves: high 1 and low 0 give 4294967296.
  stamp.Size = static_cast<std::int64_t>((static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                                         information.nFileSizeLow);
  // FILETIME counts 100-nanosecond units, so a stamp is comparable only with stamps taken on the
  // same system.
  stamp.WrittenAt = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32) |
      information.ftLastWriteTime.dwLowDateTime);
  return stamp;
}

// The handle has no sharing, so a second handle cannot be opened: reads at
// an offset go through OVERLAPPED on the one handle, which the system
// serialises per read without relying on the file position.
std::int64_t FileReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity,
                                std::string& error) const {
  if (!IsOpen()) {
    error = error_;
    return -1;
  }
  // The offset goes in two 32-bit halves of OVERLAPPED: offset 2^32 + 7 gives OffsetHigh 1 and
  // Offset 7.
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
  if (!ReadFile(handle_->file.get(), buffer, wanted, &got, &position)) {
    // On a handle opened without FILE_FLAG_OVERLAPPED, a read through OVERLAPPED at or past the
    // end fails with ERROR_HANDLE_EOF, which means the end of the file, not a failure.
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    error = SystemErrorText();
    return -1;
  }
  return got;
}

}  // namespace vorna
