#pragma once
// A file read from start to end in chunks: opened for reading without
// sharing, closed when the reader goes. Memory does not grow with the file.
// Failures carry the system's own words for the reason.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "io/byte_source.h"

namespace vorna {

class FileReader : public ByteSource {
 public:
  // Opens `path` as given (see file_access.h for separators); see IsOpen
  // and Error.
  explicit FileReader(const std::string& path);
  ~FileReader() override;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool IsOpen() const;
  // Reads up to `capacity` bytes into `buffer`: the number read, 0 at the
  // end of the file, -1 on failure (Error then says why). A folder opens on
  // some systems and fails at its first read.
  std::int64_t Read(char* buffer, std::size_t capacity) override;
  // Why opening or the last read failed; empty while nothing failed.
  const std::string& Error() const { return error_; }

  // The file's size in bytes; -1 when it cannot be told (`error` says why).
  std::int64_t Size(std::string& error) const;

  // What tells one version of the open file from another: its size and the
  // time it was last written, as finely as the system keeps it.
  struct Stamp {
    std::int64_t Size = -1;
    std::int64_t WrittenAt = 0;
    bool operator==(const Stamp& other) const { return Size == other.Size && WrittenAt == other.WrittenAt; }
    bool operator!=(const Stamp& other) const { return !(*this == other); }
  };
  // The stamp of the file as it is now; nothing when it cannot be told.
  std::optional<Stamp> CurrentStamp() const;
  // Reads up to `capacity` bytes at `offset` into `buffer`: the number
  // read, 0 at the end of the file, -1 on failure (`error` says why).
  // Several threads may read at once; a reader serves either ReadAt or
  // Read, since on some systems ReadAt moves the position Read goes on from.
  std::int64_t ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity, std::string& error) const;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  std::string error_;
};

}  // namespace vorna
