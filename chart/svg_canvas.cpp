#include "chart/svg_canvas.h"

#include <algorithm>
#include <cstdint>

#include "base/utf8_text.h"

namespace vorna {
namespace {

// Keeps the ends of far-away lines within numbers every reader takes.
constexpr long long kFarthest = 1000000;

// A face as the document names it: the window's face first, then the face
// that stands in for it where it is missing (the Liberation faces share
// its metrics), then the generic family; and the face's ascent in 2048ths
// of an em (Times New Roman's and Arial's, which the Liberation faces
// keep), which places the baseline below the top of the text cell.
struct FaceStyle {
  std::string family;
  int ascent = 0;
};

FaceStyle StyleOf(std::string_view face) {
  if (face == "Times New Roman") return {"'Times New Roman', 'Liberation Serif', serif", 1825};
  if (face == "MS Sans Serif") return {"'MS Sans Serif', 'Liberation Sans', sans-serif", 1854};
  // Any other face as it is, without the characters that would end its
  // quotes in the attribute or in the font list.
  std::string name;
  for (const char c : face) {
    if (c != '\'' && c != '"' && c != '\\' && c != '&' && c != '<') name += c;
  }
  return {"'" + name + "', sans-serif", 1843};
}

// The pixel size of a font as on a 96-dpi screen, truncated, as the
// platform canvases ask for it.
int PixelSize(const Font& font) { return std::max(font.pointSize * 96 / 72, 1); }

std::string Number(long long value) { return std::to_string(value); }

// The centre of pixel `value`: value + 0.5.
std::string Centre(long long value) {
  if (value >= 0) return std::to_string(value) + ".5";
  return "-" + std::to_string(-(value + 1)) + ".5";
}

std::string ColourText(Colour colour) {
  static const char kDigits[] = "0123456789abcdef";
  const std::uint8_t parts[] = {colour.red, colour.green, colour.blue};
  const bool doubled = std::all_of(std::begin(parts), std::end(parts),
                                   [](std::uint8_t part) { return (part >> 4) == (part & 15); });
  std::string text = "#";
  for (const std::uint8_t part : parts) {
    text += kDigits[part >> 4];
    if (!doubled) text += kDigits[part & 15];
  }
  return text;
}

long long Held(int position) { return std::clamp(static_cast<long long>(position), -kFarthest, kFarthest); }

}  // namespace

std::string SvgText(std::string_view text) {
  const std::string utf8 = TextAsUtf8(text);  // always well-formed
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    const std::string_view character(utf8.data() + i, length);
    i += length;
    // C0 and C1 controls and the two non-characters XML refuses.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xFFFE || code == 0xFFFF) continue;
    switch (code) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += character;
    }
  }
  return out;
}

SvgCanvas::SvgCanvas(int width, int height, Canvas& measuring)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), measuring_(measuring) {}

void SvgCanvas::Add(std::string shared, std::string element) {
  items_.push_back(Item{std::move(shared), std::move(element)});
}

void SvgCanvas::FillPixels(long long left, long long top, long long right, long long bottom, Colour colour) {
  // Only what lies on the canvas: the rest would never be seen.
  left = std::max(left, 0LL);
  top = std::max(top, 0LL);
  right = std::min(right, static_cast<long long>(width_) - 1);
  bottom = std::min(bottom, static_cast<long long>(height_) - 1);
  if (left > right || top > bottom) return;
  Add("fill=\"" + ColourText(colour) + "\"",
      "<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" + Number(right - left + 1) +
          "\" height=\"" + Number(bottom - top + 1) + "\"/>");
}

void SvgCanvas::Clear(Colour background) {
  items_.clear();
  FillPixels(0, 0, width_ - 1, height_ - 1, background);
}

TextSize SvgCanvas::MeasureText(const Font& font, std::string_view text) {
  return measuring_.MeasureText(font, text);
}

void SvgCanvas::DrawTextOpaque(const Font& font, std::string_view text, int x, int y, Colour colour,
                               Colour background) {
  const TextSize size = MeasureText(font, text);
  const std::string characters = SvgText(text);
  if (characters.empty() && (size.width <= 0 || size.height <= 0)) return;
  // A measured cell wholly off the canvas would never be seen.
  if (size.width > 0 && size.height > 0 &&
      (x >= width_ || y >= height_ || static_cast<long long>(x) + size.width <= 0 ||
       static_cast<long long>(y) + size.height <= 0)) {
    return;
  }
  const FaceStyle style = StyleOf(font.face);
  const int pixels = PixelSize(font);
  std::string shared = "fill=\"" + ColourText(colour) + "\" font-family=\"" + style.family + "\" font-size=\"" +
                       Number(pixels) + "\"";
  if (font.weight >= kBoldWeight) shared += " font-weight=\"bold\"";

  std::string element;
  if (size.width > 0 && size.height > 0) {
    element = "<rect fill=\"" + ColourText(background) + "\" x=\"" + Number(x) + "\" y=\"" + Number(y) +
              "\" width=\"" + Number(size.width) + "\" height=\"" + Number(size.height) + "\"/>";
  }
  if (!characters.empty()) {
    // The ascent in whole pixels, rounded up as hinted metrics round it.
    const long long ascent = (static_cast<long long>(pixels) * style.ascent + 2047) / 2048;
    element += "<text x=\"" + Number(x) + "\" y=\"" + Number(y + ascent) + "\"";
    // The measured width, so that the text ends where the chart's layout
    // expects it whatever face the reader finally uses.
    if (size.width > 0) element += " textLength=\"" + Number(size.width) + "\"";
    element += ">" + characters + "</text>";
  }
  Add(std::move(shared), std::move(element));
}

void SvgCanvas::DrawFilledRectangle(int x1, int y1, int x2, int y2, Colour outline, Colour fill) {
  const long long left = std::min(x1, x2);
  const long long right = std::max(x1, x2);
  const long long top = std::min(y1, y2);
  const long long bottom = std::max(y1, y2);
  // The outline passes through both corner pixels; the inside, if any,
  // covers it but for its one-pixel border.
  FillPixels(left, top, right, bottom, outline);
  if (fill != outline && right - left >= 2 && bottom - top >= 2) FillPixels(left + 1, top + 1, right - 1, bottom - 1, fill);
}

void SvgCanvas::DrawLine(int x1, int y1, int x2, int y2, Colour colour) {
  if (x1 == x2 || y1 == y2) {
    FillPixels(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
    return;
  }
  // From pixel centre to pixel centre, its square ends reaching over both
  // end pixels.
  Add("stroke=\"" + ColourText(colour) + "\" stroke-linecap=\"square\"",
      "<line x1=\"" + Centre(Held(x1)) + "\" y1=\"" + Centre(Held(y1)) + "\" x2=\"" + Centre(Held(x2)) + "\" y2=\"" +
          Centre(Held(y2)) + "\"/>");
}

std::string SvgCanvas::Document() const {
  const std::string width = Number(width_);
  const std::string height = Number(height_);
  // Shapes on whole pixels without smoothing, as on the screen; blanks in
  // texts kept as they are.
  std::string document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                         "\" viewBox=\"0 0 " + width + " " + height +
                         "\" shape-rendering=\"crispEdges\" xml:space=\"preserve\">\n";
  for (std::size_t first = 0; first < items_.size();) {
    // A run of items with the same shared attributes is one group.
    std::size_t end = first + 1;
    while (end < items_.size() && items_[end].shared == items_[first].shared) ++end;
    document += "<g " + items_[first].shared + ">";
    for (std::size_t i = first; i < end; ++i) document += items_[i].element;
    document += "</g>\n";
    first = end;
  }
  document += "</svg>\n";
  return document;
}

}  // namespace vorna
