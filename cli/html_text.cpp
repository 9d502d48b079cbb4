/*
 * Small helpers for HTML output: text converted to UTF-8 and escaped, a table cell, and a count
 * paired with its singular or plural noun.
 */
#include "cli/html_text.h"

#include "base/utf8_text.h"

namespace vorna {

std::string HtmlEscaped(const std::string& bytes) {
  std::string text;
  // Bytes of multibyte UTF-8 are all 0x80 or above, so they never match the four escaped
  // characters and pass through unchanged.
  for (const char c : TextAsUtf8(bytes)) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      default: text += c;
    }
  }
  return text;
}

std::string HtmlCell(const std::string& html, const char* cssClass) {
  return cssClass ? std::string("<td class=\"") + cssClass + "\">" + html + "</td>" : "<td>" + html + "</td>";
}

std::string CountedNoun(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace vorna
