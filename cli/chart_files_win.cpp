// Chart files of the Windows build: the GDI chart the window draws, as a
// PNG file through the Windows Imaging Component and as a 24-bit bitmap
// file, and the SVG document with its texts measured by GDI.
#include <windows.h>

#include "chart/analysis_chart.h"
#include "chart/bitmap_file.h"
#include "chart/chart_bitmap_win.h"
#include "chart/gdi_canvas_win.h"
#include "chart/png_file_win.h"
#include "chart/svg_canvas.h"
#include "cli/chart_files.h"

namespace vorna {
namespace {

constexpr Colour kPaper{255, 255, 255};
// The pixels per inch that the portable charts use too.
constexpr int kChartLogPixelsY = 96;

void DrawAnalysis(Canvas& canvas, const AnalysisResult& analysis) {
  ChartArea area(kBlack, kPaper);
  DrawHistogram(area, canvas, ChartInputOf(analysis));
}

// What `draw` draws on a `width` by `height` GDI bitmap, as the bytes of
// a PNG file and of a bitmap file; both empty when the bitmap cannot be made.
template <typename Draw>
std::pair<std::string, std::string> PngAndBitmap(int width, int height, Draw draw) {
  ChartBitmap bitmap;
  bitmap.Create(width, height, kPaper);
  if (!bitmap.valid()) return {};
  GdiCanvas canvas(bitmap.dc(), bitmap.width(), bitmap.height(), kChartLogPixelsY, nullptr);
  draw(canvas);
  GdiFlush();
  return {PngFileBytes(bitmap.width(), bitmap.height(), bitmap.bits()),
          BitmapFileBytes(bitmap.width(), bitmap.height(), bitmap.bits())};
}

// What `draw` draws as an SVG document of `width` by `height` pixels, its
// texts measured by GDI as the bitmap's are.
template <typename Draw>
std::string SvgDocument(int width, int height, Draw draw) {
  ChartBitmap measuringBitmap;
  measuringBitmap.Create(1, 1, kPaper);
  if (!measuringBitmap.valid()) return {};
  GdiCanvas measuring(measuringBitmap.dc(), 1, 1, kChartLogPixelsY, nullptr);
  SvgCanvas canvas(width, height, measuring);
  draw(canvas);
  return canvas.Document();
}

}  // namespace

std::vector<ChartFile> DrawChartFiles(const AnalysisResult& analysis, int width, int height) {
  const auto draw = [&](Canvas& canvas) { DrawAnalysis(canvas, analysis); };
  auto [png, bitmap] = PngAndBitmap(width, height, draw);
  return {{".png", std::move(png)}, {".svg", SvgDocument(width, height, draw)}, {".bmp", std::move(bitmap)}};
}

std::string DrawTrendChartFile(const TrendChart& chart, bool svg, int width, int height) {
  const auto draw = [&](Canvas& canvas) { DrawTrendChart(canvas, chart); };
  return svg ? SvgDocument(width, height, draw) : PngAndBitmap(width, height, draw).first;
}

std::string DrawSvgChart(const AnalysisResult& analysis, int width, int height) {
  return SvgDocument(width, height, [&](Canvas& canvas) { DrawAnalysis(canvas, analysis); });
}

}  // namespace vorna
