#pragma once
// File names for libraries that take them as UTF-8 (SQLite).

#include <string>

namespace vorna {

// `path` as the program's own file calls take it, in UTF-8: on Windows the
// ANSI code page's text converted (empty when it cannot be), elsewhere
// unchanged.
std::string FileNameAsUtf8(const std::string& path);

}  // namespace vorna
