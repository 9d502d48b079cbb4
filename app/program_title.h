#pragma once
// The name the program shows in more than one place.

namespace vorna {

// The main window's title, the caption of its message boxes and the name of
// its print job.
inline constexpr char kProgramTitle[] = "VORNA Test Analyser";

}  // namespace vorna
