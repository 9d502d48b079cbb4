#pragma once
// The fingerprint by which the history knows a report it has seen.

#include <string>

#include "io/file_reader.h"

namespace vorna {

// The SHA-256 of the bytes of the file open in `file`, from its start to
// its end, as 64 lower-case hexadecimal digits, read in chunks at offsets
// (the file's position is not used); empty when the file cannot be read.
std::string FileFingerprint(const FileReader& file);

}  // namespace vorna
