/*
 * Builds the byte buffers that the file dialogs receive and reads the chosen name back out of
 * them.
 */
#include "exports/file_dialog_buffers.h"

#include <algorithm>

namespace vorna {

std::string PlatformFilter(const std::string& filter) {
  std::string converted = filter;
  // For example, "Text|*.txt" becomes "Text\0*.txt\0"; the string's own terminator adds the final
  // NUL the platform needs.
  std::replace(converted.begin(), converted.end(), '|', '\0');
  converted.push_back('\0');
  return converted;
}

std::string OpenFileBuffer(const std::string& initialName) {
  std::size_t nul = initialName.find('\0');
  std::string buffer = nul == std::string::npos ? initialName + '\0' : initialName.substr(0, nul + 1);
  // The buffer only grows: "a.txt" becomes "a.txt\0" followed by 8186 blanks.
  if (buffer.size() < kOpenFileBufferSize) buffer.resize(kOpenFileBufferSize, ' ');
  return buffer;
}

std::string SaveFileBuffer(const std::string& initialName) {
  std::string name = initialName.substr(0, kSaveFileNameLimit);
  std::size_t nul = name.find('\0');
  if (nul != std::string::npos) {
    std::string buffer = name.substr(0, nul + 1);
    buffer.resize(kSaveFileNameLimit, ' ');
    return buffer;
  }
  // For example, "a.txt" becomes "a.txt\0" followed by 255 blanks, 261 bytes in all.
  return name + '\0' + std::string(kSaveFileNameLimit - name.size(), ' ');
}

std::string OpenAnswer(const std::string& buffer) {
  // The last NUL is used, so "a\0b\0" followed by blanks gives "a\0b".
  std::size_t nul = buffer.rfind('\0');
  return nul == std::string::npos ? std::string() : buffer.substr(0, nul);
}

std::string SaveAnswer(const std::string& buffer) {
  std::size_t nul = buffer.find('\0');
  return nul == std::string::npos ? std::string() : buffer.substr(0, nul);
}

}  // namespace vorna
