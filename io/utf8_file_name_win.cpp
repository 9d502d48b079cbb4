/*
 * Converts an ANSI code page path to UTF-8 by way of UTF-16, each step first measuring the output
 * size and then filling a buffer of exactly that size; empty input or a failed step gives empty
 * text.
 */
#include <windows.h>

#include <string>

#include "io/utf8_file_name.h"

namespace vorna {

std::string FileNameAsUtf8(const std::string& path) {
  if (path.empty()) return {};
  const int wideCount = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  if (wideCount <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wideCount), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), wideCount);
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideCount, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return {};
  std::string text(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideCount, text.data(), count, nullptr, nullptr);
  return text;
}

}  // namespace vorna
