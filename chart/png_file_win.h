#pragma once
// The chart as a PNG file, encoded by the Windows Imaging Component
// (windowscodecs.dll, Windows Vista and later).

#include <string>

namespace vorna {

// The PNG file of a `width` by `height` picture whose `rows` are laid out
// as in a 24-bit bitmap: bottom row first, blue-green-red per pixel, each
// row padded to 4 bytes. Empty when the platform cannot encode it.
std::string PngFileBytes(int width, int height, const unsigned char* rows);

}  // namespace vorna
