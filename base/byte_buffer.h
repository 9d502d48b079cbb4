#pragma once
// A buffer of bytes that are not cleared when it is made: a read fills
// what it uses, and the pages a short read never reaches are never touched.

#include <cstddef>
#include <memory>

namespace vorna {

class ByteBuffer {
 public:
  explicit ByteBuffer(std::size_t size) : bytes_(new char[size == 0 ? 1 : size]), size_(size == 0 ? 1 : size) {}
  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t index) { return bytes_[index]; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

}  // namespace vorna
