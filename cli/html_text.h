#pragma once
// Small pieces of the command's HTML pages (the day report, the history
// page): texts escaped for HTML, table cells, counted nouns.

#include <cstddef>
#include <string>

namespace vorna {

// `bytes` as HTML text: the program's reading of a report's text (UTF-8, or
// Windows-1252 when it is not valid UTF-8) with &, <, > and " escaped.
std::string HtmlEscaped(const std::string& bytes);

// A table cell holding `html`, of CSS class `cssClass` when one is given.
std::string HtmlCell(const std::string& html, const char* cssClass = nullptr);

// "1 box", "2 boxes".
std::string CountedNoun(std::size_t count, const char* one, const char* many);

}  // namespace vorna
