#include "io/utf8_file_name.h"

namespace vorna {

// The system takes names as bytes, whatever they spell.
std::string FileNameAsUtf8(const std::string& path) { return path; }

}  // namespace vorna
