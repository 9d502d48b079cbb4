// Chart files of the portable build: PNG drawn through Cairo, SVG written
// by the SVG canvas with its texts measured by Cairo.
#include "chart/analysis_chart.h"
#include "chart/box_trend_chart.h"
#include "chart/cairo_canvas_posix.h"
#include "chart/cairo_library_posix.h"
#include "chart/svg_canvas.h"
#include "cli/chart_files.h"

namespace vorna {
namespace {

constexpr Colour kPaper{255, 255, 255};

void DrawAnalysis(Canvas& canvas, const AnalysisResult& analysis) {
  ChartArea area(kBlack, kPaper);
  DrawHistogram(area, canvas, ChartInputOf(analysis));
}

// What `draw` draws on a canvas of `width` by `height` pixels, as a PNG
// file or an SVG document; empty when Cairo could not be loaded (without
// it no text could be measured, and so no chart laid out).
template <typename Draw>
std::string ChartBytes(bool svg, int width, int height, Draw draw) {
  if (!svg) {
    CairoCanvas canvas(ChartFileFormat::Png, width, height);
    draw(canvas);
    return canvas.FileBytes();
  }
  if (Cairo() == nullptr) return {};
  CairoCanvas measuring(ChartFileFormat::Png, 1, 1);
  SvgCanvas canvas(width, height, measuring);
  draw(canvas);
  return canvas.Document();
}

}  // namespace

std::vector<ChartFile> DrawChartFiles(const AnalysisResult& analysis, int width, int height) {
  const auto draw = [&](Canvas& canvas) { DrawAnalysis(canvas, analysis); };
  return {{".png", ChartBytes(false, width, height, draw)}, {".svg", ChartBytes(true, width, height, draw)}};
}

std::string DrawTrendChartFile(const TrendChart& chart, bool svg, int width, int height) {
  return ChartBytes(svg, width, height, [&](Canvas& canvas) { DrawTrendChart(canvas, chart); });
}

std::string DrawSvgChart(const AnalysisResult& analysis, int width, int height) {
  return ChartBytes(true, width, height, [&](Canvas& canvas) { DrawAnalysis(canvas, analysis); });
}

}  // namespace vorna
