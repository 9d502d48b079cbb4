#pragma once
// One part of a file, read in order from its start to its end through
// positioned reads, so that several parts of one open file are read at
// once by several threads.

#include <algorithm>
#include <cstdint>
#include <string>

#include "io/byte_source.h"
#include "io/file_reader.h"

namespace vorna {

class FilePartSource : public ByteSource {
 public:
  // The bytes [begin, end) of `file`, which must outlive the source.
  FilePartSource(const FileReader& file, std::uint64_t begin, std::uint64_t end)
      : file_(file), position_(begin), end_(end) {}

  std::int64_t Read(char* buffer, std::size_t capacity) override {
    if (position_ >= end_) return 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, end_ - position_));
    const std::int64_t got = file_.ReadAt(position_, buffer, wanted, error_);
    if (got > 0) position_ += static_cast<std::uint64_t>(got);
    return got;
  }

  // Why a read failed; empty while none did.
  const std::string& Error() const { return error_; }

 private:
  const FileReader& file_;
  std::uint64_t position_;
  const std::uint64_t end_;
  std::string error_;
};

}  // namespace vorna
