/*
 * Builds the bold heading font at the screen's vertical resolution, using 96 dots per inch when no
 * screen DC is obtained.
 */
#include "win/dialog_fonts_win.h"

#include "base/win_handles_win.h"
#include "base/window_font_face.h"

namespace vorna {

int HeadingFontHeight(int dotsPerInch) { return FontHeightForPoints(8, dotsPerInch); }

int ScreenDotsPerInch() {
  ScopedWindowDc screen(nullptr);
  return screen.get() != nullptr ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
}

HFONT CreateHeadingFont(bool underlined) {
  LOGFONTA font{};
  font.lfHeight = HeadingFontHeight(ScreenDotsPerInch());
  font.lfWeight = 700;
  font.lfUnderline = underlined ? 1 : 0;
  font.lfCharSet = ANSI_CHARSET;
  // lstrcpynA cuts the face name to LF_FACESIZE and terminates it.
  lstrcpynA(font.lfFaceName, kWindowFontFace, LF_FACESIZE);
  return CreateFontIndirectA(&font);
}

}  // namespace vorna
