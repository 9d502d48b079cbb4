/*
 * Byte-level helpers that count only 0x20 as a blank and only ASCII letters as letters. PadOut
 * fills a fresh string through AppendPadOut, moves it into its argument and returns a copy of it.
 */
#include "base/text_helpers.h"

#include <algorithm>

namespace vorna {

std::string TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // Empty or all-blank text returns here, before last - first would be computed from npos.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would be found at every position and never move start.
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos;) {
    result.append(text.substr(start, found - start));
    result.append(to);
    // Searching resumes past each match, so matches never overlap: "aaa" with "aa" replaced by "b"
    // gives "ba".
    start = found + from.size();
  }
  result.append(text.substr(start));
  return result;
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

void AppendPadOut(std::string& out, std::string_view text, std::int32_t width) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::string_view trimmed =
      first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t kept = std::min(trimmed.size(), wanted);
  out.append(trimmed.data(), kept);
  // For example, " ab " at width 4 keeps "ab" and adds two blanks, giving "ab  ".
  out.append(wanted - kept, ' ');
}

std::string PadOut(std::string& text, std::int32_t width) {
  std::string padded;
  AppendPadOut(padded, text, width);
  text = std::move(padded);
  return text;
}

}  // namespace vorna
