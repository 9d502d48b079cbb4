/*
 * Asks the system for a Win32 code's message, frees the buffer the system allocates, and falls
 * back to a numbered text.
 */
#include "io/system_error_text_win.h"

namespace vorna {

std::string SystemErrorText(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = length > 0 ? std::string(text, length) : "Windows error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  // System messages end in a line break, stripped here so the text fits on one line.
  while (!result.empty() && (result.back() == '\r' || result.back() == '\n' || result.back() == ' ')) {
    result.pop_back();
  }
  return result;
}

}  // namespace vorna
