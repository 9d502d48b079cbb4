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

std::string DrawPng(const AnalysisResult& analysis, int width, int height) {
  CairoCanvas canvas(ChartFileFormat::Png, width, height);
  ChartArea area(kBlack, kPaper);
  DrawHistogram(area, canvas, ChartInputOf(analysis));
  return canvas.FileBytes();
}

}  // namespace

std::vector<ChartFile> DrawChartFiles(const AnalysisResult& analysis, int width, int height) {
  return {{".png", DrawPng(analysis, width, height)}, {".svg", DrawSvgChart(analysis, width, height)}};
}

std::string DrawTrendChartFile(const TrendChart& chart, bool svg, int width, int height) {
  CairoCanvas canvas(svg ? ChartFileFormat::Svg : ChartFileFormat::Png, width, height);
  DrawTrendChart(canvas, chart);
  return canvas.FileBytes();
}

std::string DrawSvgChart(const AnalysisResult& analysis, int width, int height) {
  // Without Cairo no text could be measured, and so no chart laid out.
  if (Cairo() == nullptr) return {};
  CairoCanvas measuring(ChartFileFormat::Png, 1, 1);
  SvgCanvas canvas(width, height, measuring);
  ChartArea area(kBlack, kPaper);
  DrawHistogram(area, canvas, ChartInputOf(analysis));
  return canvas.Document();
}

}  // namespace vorna
