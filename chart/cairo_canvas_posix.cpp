/*
 * Implements the chart Canvas on a Cairo surface: an in-memory RGB image for PNG, or SVG text
 * streamed into svgBytes_ through AppendToString. The constructor loads the library through
 * Cairo() and makes the surface and a drawing context. Every drawing call then goes through
 * FillPixels or a stroked path. Text calls select their font again on each measure. FileBytes
 * flushes the surface, and for SVG also finishes it, so it comes after all drawing.
 */
#include "chart/cairo_canvas_posix.h"

#include <algorithm>
#include <cmath>

#include "base/utf8_text.h"
#include "chart/cairo_library_posix.h"

namespace vorna {
namespace {

// Keeps far-away positions within what Cairo's fixed-point coordinates hold.
constexpr double kFarthest = 1e6;
// Text up to this point size is drawn without smoothing.
constexpr int kLargestSharpPoints = 10;

// Clamped as a double, so an int far outside the canvas still gives a coordinate Cairo can hold;
// e.g. 5000000 becomes 1000000.
double Held(int position) { return std::clamp(static_cast<double>(position), -kFarthest, kFarthest); }

// Cairo's write callback for both the SVG stream and PNG output: appends each chunk to the
// std::string passed as closure and always reports success.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string_view StandInFace(std::string_view face) {
  if (face == "Times New Roman") return "Liberation Serif";
  if (face == "MS Sans Serif") return "Liberation Sans";
  return face;
}

CairoCanvas::CairoCanvas(ChartFileFormat format, int width, int height)
    : format_(format), width_(std::max(width, 1)), height_(std::max(height, 1)), library_(Cairo()) {
  if (library_ == nullptr) return;  // nothing is drawn, and FileBytes says so
  // PNG draws into an image held in memory; SVG is written into svgBytes_ as Cairo produces it.
  surface_ = format_ == ChartFileFormat::Png
                 ? library_->image_surface_create(CAIRO_FORMAT_RGB24, width_, height_)
                 : library_->svg_surface_create_for_stream(AppendToString, &svgBytes_, width_, height_);
  // Pixels as the document's unit, so that a browser shows the size asked.
  if (format_ == ChartFileFormat::Svg) library_->svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PX);
  cairo_ = library_->create(surface_);
  // With smoothing off, lines and fills keep exact colours; text sets its own smoothing in
  // SelectFont.
  library_->set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
}

CairoCanvas::~CairoCanvas() {
  if (library_ == nullptr) return;
  library_->destroy(cairo_);
  library_->surface_destroy(surface_);
}

void CairoCanvas::SetColour(Colour colour) {
  library_->set_source_rgb(cairo_, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// Does nothing when the library did not load. With smoothing off, a rectangle with whole-number
// corners covers whole pixels.
void CairoCanvas::FillPixels(double x, double y, double width, double height, Colour colour) {
  if (library_ == nullptr) return;
  SetColour(colour);
  library_->rectangle(cairo_, x, y, width, height);
  library_->fill(cairo_);
}

void CairoCanvas::Clear(Colour background) { FillPixels(0, 0, width_, height_, background); }

void CairoCanvas::SelectFont(const Font& font) {
  const std::string face(StandInFace(font.face));
  library_->select_font_face(cairo_, face.c_str(), CAIRO_FONT_SLANT_NORMAL,
                             font.weight >= kBoldWeight ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // The point size as a character height on a 96-dpi screen, truncated.
  library_->set_font_size(cairo_, std::max(font.pointSize * 96 / 72, 1));
  // As on the screen: small text in the pure colour, larger text smoothed.
  cairo_font_options_t* options = library_->font_options_create();
  // The size set above is an integer: e.g. an 8-point font gets size 10 and no smoothing, and a
  // 15-point font gets size 20, smoothed.
  library_->font_options_set_antialias(
      options, font.pointSize <= kLargestSharpPoints ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  library_->font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  library_->set_font_options(cairo_, options);
  library_->font_options_destroy(options);
}

// Width is the text's advance and height is the font's ascent plus descent, both rounded up. So
// every string in one font has the same height, and an empty string is zero wide.
TextSize CairoCanvas::MeasureText(const Font& font, std::string_view text) {
  if (library_ == nullptr) return TextSize{0, 0};
  SelectFont(font);
  const std::string utf8 = TextAsUtf8(text);
  cairo_text_extents_t extents{};
  library_->text_extents(cairo_, utf8.c_str(), &extents);
  cairo_font_extents_t fontExtents{};
  library_->font_extents(cairo_, &fontExtents);
  return TextSize{static_cast<int>(std::ceil(extents.x_advance)),
                  static_cast<int>(std::ceil(fontExtents.ascent + fontExtents.descent))};
}

void CairoCanvas::DrawTextOpaque(const Font& font, std::string_view text, int x, int y,
                                 Colour colour, Colour background) {
  if (library_ == nullptr) return;
  // Measuring also selects the font, so show_text below draws in it; the background box gets the
  // measured size.
  const TextSize size = MeasureText(font, text);
  FillPixels(Held(x), Held(y), size.width, size.height, background);
  cairo_font_extents_t fontExtents{};
  library_->font_extents(cairo_, &fontExtents);
  SetColour(colour);
  // The baseline sits one ascent below y, so (x, y) is the text's top-left corner.
  library_->move_to(cairo_, Held(x), Held(y) + fontExtents.ascent);
  const std::string utf8 = TextAsUtf8(text);
  library_->show_text(cairo_, utf8.c_str());
  // Clears the current point that show_text leaves, so the next path starts afresh.
  library_->new_path(cairo_);
}

void CairoCanvas::DrawFilledRectangle(int x1, int y1, int x2, int y2, Colour outline, Colour fill) {
  const double left = Held(std::min(x1, x2));
  const double right = Held(std::max(x1, x2));
  const double top = Held(std::min(y1, y2));
  const double bottom = Held(std::max(y1, y2));
  // The outline passes through both corner pixels.
  FillPixels(left, top, right - left + 1, bottom - top + 1, outline);
  // The fill covers only the inside, one pixel in from each edge; a rectangle under three pixels
  // across shows only the outline colour.
  if (right - left >= 2 && bottom - top >= 2) {
    FillPixels(left + 1, top + 1, right - left - 1, bottom - top - 1, fill);
  }
}

void CairoCanvas::DrawLine(int x1, int y1, int x2, int y2, Colour colour) {
  // Horizontal and vertical lines are filled as a one-pixel-wide rectangle over both end pixels,
  // e.g. (2,5) to (6,5) fills five pixels.
  if (x1 == x2 || y1 == y2) {
    const double left = Held(std::min(x1, x2));
    const double top = Held(std::min(y1, y2));
    FillPixels(left, top, Held(std::max(x1, x2)) - left + 1, Held(std::max(y1, y2)) - top + 1, colour);
    return;
  }
  if (library_ == nullptr) return;
  SetColour(colour);
  library_->set_line_width(cairo_, 1);
  // The half-pixel offsets put the one-pixel stroke on pixel centres.
  library_->move_to(cairo_, Held(x1) + 0.5, Held(y1) + 0.5);
  library_->line_to(cairo_, Held(x2) + 0.5, Held(y2) + 0.5);
  library_->stroke(cairo_);
  FillPixels(Held(x2), Held(y2), 1, 1, colour);  // through both end pixels
}

void CairoCanvas::Present() {
  if (library_ != nullptr) library_->surface_flush(surface_);
}

std::string CairoCanvas::FileBytes() {
  if (library_ == nullptr) return {};
  library_->surface_flush(surface_);
  if (format_ == ChartFileFormat::Png) {
    std::string png;
    if (library_->surface_write_to_png_stream(surface_, AppendToString, &png) != CAIRO_STATUS_SUCCESS) return {};
    return png;
  }
  // Finishing writes the rest of the SVG document into svgBytes_; the surface then takes no more
  // drawing, and a failed status gives empty bytes.
  library_->surface_finish(surface_);
  if (library_->surface_status(surface_) != CAIRO_STATUS_SUCCESS) return {};
  return svgBytes_;
}

}  // namespace vorna
