#pragma once
// The fuzz check of the reading side of a crew's history file.

#include <string>
#include <string_view>

namespace vorna::fuzzing {

// Writes `bytes` as a history file and reads it through every call of the
// store and the answers above it (as `history`, `--box`, `--watch` and
// `push` read a file that came from elsewhere): each ends in an answer or a
// HistoryError, never in a crash. Returns what went wrong, or empty text.
std::string CheckHistoryFile(std::string_view bytes);

}  // namespace vorna::fuzzing
