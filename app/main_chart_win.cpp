/*
 * Keeps one chart drawing state for the process and draws histograms through a GDI canvas into a
 * chart bitmap, making the bitmap from the chart control when it has none.
 */
#include "app/main_chart_win.h"

#include "chart/gdi_canvas_win.h"
#include "win/dialog_fonts_win.h"

namespace vorna {

ChartArea& MainChartArea() {
  // The colours are read once, at the first call, so later changes to the system colours never
  // reach the area.
  static ChartArea area(FromColorRef(GetSysColor(COLOR_WINDOWTEXT)),
                        FromColorRef(GetSysColor(COLOR_BTNFACE)));
  return area;
}

void DrawChart(ChartBitmap& bitmap, ChartArea& area, const HistogramInput& input, HWND control) {
  if (!bitmap.valid() && control != nullptr) bitmap.Create(control);
  if (!bitmap.valid()) return;
  GdiCanvas canvas(bitmap.dc(), bitmap.width(), bitmap.height(), ScreenDotsPerInch(), control);
  DrawHistogram(area, canvas, input);
}

void DrawMainChart(HWND chartControl, const HistogramInput& input) {
  DrawChart(MainChartBitmap(), MainChartArea(), input, chartControl);
}

}  // namespace vorna
