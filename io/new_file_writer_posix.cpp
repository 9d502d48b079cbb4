// POSIX new-file writer for the portable build.
#include "io/new_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vorna {

struct NewFileWriter::Handle {
  int descriptor = -1;
};

NewFileWriter::NewFileWriter(const std::string& path) : handle_(std::make_unique<Handle>()) {
  // O_CREAT with O_EXCL fails when anything already stands at the path, a link included, so an
  // existing file is never truncated; 0644 is further reduced by the umask.
  handle_->descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
}

NewFileWriter::~NewFileWriter() {
  if (handle_->descriptor >= 0) close(handle_->descriptor);
}

bool NewFileWriter::IsOpen() const { return handle_->descriptor >= 0; }

bool NewFileWriter::Write(const char* bytes, std::size_t size) {
  if (!IsOpen()) return false;
  while (size > 0) {
    const ssize_t written = write(handle_->descriptor, bytes, size);
    // write may store fewer bytes than asked, so the loop carries on from where it stopped and
    // retries interrupted calls.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace vorna
