#pragma once
// The face of the windows' text and of the chart's statistics.

namespace vorna {

inline constexpr char kWindowFontFace[] = "MS Sans Serif";

}  // namespace vorna
