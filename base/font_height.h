#pragma once
// The height a font of a point size is asked for in, at a resolution.

namespace vorna {

// The LOGFONT height of a font of `pointSize` points at `dotsPerInch`,
// truncated toward zero (negative: the character height, not the cell's).
inline int FontHeightForPoints(int pointSize, int dotsPerInch) { return -(pointSize * dotsPerInch / 72); }

}  // namespace vorna
