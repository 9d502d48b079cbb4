// POSIX file reader for the portable build.
#include "io/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorna {

// The descriptor is -1 while no file is open, and every member checks this before using it.
struct FileReader::Handle {
  int descriptor = -1;
};

FileReader::FileReader(const std::string& path) : handle_(std::make_unique<Handle>()) {
  handle_->descriptor = open(path.c_str(), O_RDONLY);
  // A failed open leaves the descriptor at -1, so IsOpen is false and Error keeps strerror's text,
  // taken while errno still holds the open's code.
  if (handle_->descriptor < 0) error_ = std::strerror(errno);
}

FileReader::~FileReader() {
  if (handle_->descriptor >= 0) close(handle_->descriptor);
}

bool FileReader::IsOpen() const { return handle_->descriptor >= 0; }

std::int64_t FileReader::Read(char* buffer, std::size_t capacity) {
  if (!IsOpen()) return -1;
  for (;;) {
    const ssize_t got = read(handle_->descriptor, buffer, capacity);
    if (got >= 0) return got;
    // A read interrupted by a signal before any byte arrived is retried rather than reported.
    if (errno == EINTR) continue;
    error_ = std::strerror(errno);
    return -1;
  }
}

std::int64_t FileReader::Size(std::string& error) const {
  struct stat status {};
  if (!IsOpen() || fstat(handle_->descriptor, &status) != 0) {
    // When the file never opened, the open's own reason is passed on, since errno then comes from
    // no call made here.
    error = IsOpen() ? std::strerror(errno) : error_;
    return -1;
  }
  return static_cast<std::int64_t>(status.st_size);
}

std::optional<FileReader::Stamp> FileReader::CurrentStamp() const {
  struct stat status {};
  if (!IsOpen() || fstat(handle_->descriptor, &status) != 0) return std::nullopt;
  Stamp stamp;
  stamp.Size = static_cast<std::int64_t>(status.st_size);
  // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
  stamp.WrittenAt = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return stamp;
}

std::int64_t FileReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity,
                                std::string& error) const {
  if (!IsOpen()) {
    error = error_;
    return -1;
  }
  for (;;) {
    // pread leaves the descriptor's offset untouched, so threads may read different offsets at
    // once.
    const ssize_t got = pread(handle_->descriptor, buffer, capacity, static_cast<off_t>(offset));
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    error = std::strerror(errno);
    return -1;
  }
}

}  // namespace vorna
