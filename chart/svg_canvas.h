#pragma once
// The chart's Canvas as a small SVG document: rectangles, lines and text
// as text, in the faces the window uses, for chart files and pages of
// every build. Texts are measured by another canvas of the platform (Cairo
// natively, GDI on Windows), so that the chart is laid out as that canvas
// lays it out; the document itself only names the faces.

#include <string>
#include <string_view>
#include <vector>

#include "chart/canvas.h"

namespace vorna {

class SvgCanvas : public Canvas {
 public:
  // A document of `width` by `height` pixels (each at least 1) whose texts
  // are measured by `measuring`, which must outlive this canvas.
  SvgCanvas(int width, int height, Canvas& measuring);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Starts the picture afresh: everything drawn so far is dropped.
  void Clear(Colour background) override;
  TextSize MeasureText(const Font& font, std::string_view text) override;
  // The measured cell filled, then the text with its baseline placed by
  // the face's ascent at the font's pixel size, stretched or narrowed to
  // the measured width.
  void DrawTextOpaque(const Font& font, std::string_view text, int x, int y, Colour colour,
                      Colour background) override;
  void DrawFilledRectangle(int x1, int y1, int x2, int y2, Colour outline, Colour fill) override;
  void DrawLine(int x1, int y1, int x2, int y2, Colour colour) override;
  void Present() override {}

  // The finished document (UTF-8, no XML declaration, no ids, so that
  // several can stand in one page). May be called at any time.
  std::string Document() const;

 private:
  // One drawn item: its element(s) and the attributes it shares with the
  // items next to it, which the document writes once for a run of them.
  struct Item {
    std::string shared;
    std::string element;
  };

  void FillPixels(long long left, long long top, long long right, long long bottom, Colour colour);
  void Add(std::string shared, std::string element);

  int width_;
  int height_;
  Canvas& measuring_;
  std::vector<Item> items_;
};

// `text` as the character data of an SVG text: read as the program reads
// report texts (UTF-8, or Windows-1252 when it is not), with &, <, >, " and
// ' written as references and the control characters that XML refuses or
// that draw nothing left out.
std::string SvgText(std::string_view text);

}  // namespace vorna
