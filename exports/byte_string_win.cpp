/*
 * Converts between OLE Automation byte strings held in a caller's handle and std::string, and
 * replaces a caller's handle with a newly allocated string.
 */
#include "exports/byte_string_win.h"

namespace vorna {

std::string FromByteString(const BSTR* variable) {
  if (variable == nullptr || *variable == nullptr) return {};
  // The byte length is used rather than a terminator, so embedded NULs are kept.
  return std::string(reinterpret_cast<const char*>(*variable), SysStringByteLen(*variable));
}

BSTR NewByteString(const std::string& text) {
  return SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size()));
}

void WriteBackByteString(BSTR* variable, const std::string& text) {
  if (variable == nullptr) return;  // nowhere to write: the caller passed no variable
  BSTR replacement = NewByteString(text);
  SysFreeString(*variable);
  *variable = replacement;
}

}  // namespace vorna
