// POSIX implementation of the file operations, for the portable build.
#include "io/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace vorna {
namespace {

// Owns one descriptor and closes it when it goes out of scope. A negative value means the open
// failed, and nothing is closed. Copying is deleted so the descriptor cannot be closed twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

bool WriteAll(int descriptor, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may accept fewer bytes than asked, so this loops until everything is written. A result
    // of 0 or -1 ends the loop with false.
    ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  FileDescriptor file(open(path.c_str(), O_RDONLY));
  if (!file.valid()) return {};
  struct stat status {};
  // Only regular files are read; a directory or a device gives empty text. The size is used only
  // as a reserve hint, and reading continues until read returns 0.
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::vector<char> chunk(1 << 16);
  for (;;) {
    ssize_t got = read(file.get(), chunk.data(), chunk.size());
    if (got < 0) return {};
    if (got == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return bytes;
}

std::string ReadFileStart(const std::string& path, std::size_t maxBytes) {
  FileDescriptor file(open(path.c_str(), O_RDONLY));
  if (!file.valid()) return {};
  // The buffer starts at maxBytes and is cut down to what was actually read.
  std::string bytes(maxBytes, '\0');
  std::size_t done = 0;
  while (done < maxBytes) {
    const ssize_t got = read(file.get(), bytes.data() + done, maxBytes - done);
    if (got < 0) return {};
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  // O_TRUNC empties an existing file. New files are created with mode 0644, subject to the process
  // umask.
  FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
  return file.valid() && WriteAll(file.get(), bytes);
}

bool AppendToFile(const std::string& path, const std::string& bytes) {
  // Without O_CREAT this fails when the file does not exist.
  FileDescriptor file(open(path.c_str(), O_WRONLY | O_APPEND));
  return file.valid() && WriteAll(file.get(), bytes);
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  bool written = false;
  {
    // O_EXCL makes the open fail when anything already exists at the path. The inner scope closes
    // the descriptor before the file is unlinked.
    FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644));
    if (!file.valid()) return false;
    written = WriteAll(file.get(), bytes);
  }
  if (!written) unlink(path.c_str());
  return written;
}

bool WriteAtOffset(const std::string& path, std::uint32_t offset, const std::string& bytes) {
  FileDescriptor file(open(path.c_str(), O_RDWR | O_CREAT, 0644));
  if (!file.valid()) return false;
  // Seeking past the end is allowed; the write then leaves a gap before `offset`.
  if (lseek(file.get(), static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  return WriteAll(file.get(), bytes);
}

bool IsOrdinaryFile(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file counts as a file.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<bool> IsReadOnly(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  // This checks only whether any write permission bit is set, not whether this process may
  // actually write.
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool DeleteFileAt(const std::string& path) { return unlink(path.c_str()) == 0; }

std::string CurrentDirectory() {
  // If the path does not fit in PATH_MAX + 1 bytes, getcwd fails and empty text is returned.
  std::vector<char> buffer(PATH_MAX + 1);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  return buffer.data();
}

}  // namespace vorna
