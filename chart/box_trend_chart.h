#pragma once
// A box's values across days: one panel per test, stacked, a line per
// channel, and each day's test limits as lines. Drawn on any Canvas, so
// every front end (PNG, SVG, the window's GDI) gives the same picture.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"

namespace vorna {

// One test day of the box in one test.
struct TrendChartDay {
  std::int32_t Day = 0;           // calendar day number: the x axis
  std::string Label;              // "DD-MM-YYYY", written under the axis where there is room
  std::array<std::optional<float>, 4> Values;  // channels 1..4, none where not known
  float LimitLow = 0, LimitHigh = 0;  // in the same units as Values
};

struct TrendChartPanel {
  std::string Title;  // the test's name
  std::string Unit;
  std::vector<TrendChartDay> Days;  // in day order
};

struct TrendChart {
  std::string Title;  // e.g. "Box 1234"
  std::vector<TrendChartPanel> Panels;
};

// Colours of the chart's lines: one per channel, and the test limits.
inline constexpr std::array<Colour, 4> kTrendChannelColours{
    Colour{0, 90, 200}, Colour{230, 120, 0}, Colour{0, 150, 60}, Colour{160, 40, 170}};
inline constexpr Colour kTrendLimitColour{255, 0, 0};

// Draws `chart` over the whole of `canvas` on a white background, then
// presents it. A chart without panels or days draws its title and a note
// that there is nothing to show. Panels without days are left out. Values
// and limits that are not finite count as unknown. Every item lies inside
// the canvas, whatever its size: what does not fit is not drawn.
void DrawTrendChart(Canvas& canvas, const TrendChart& chart);

}  // namespace vorna
