#include "chart/box_trend_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "base/text_helpers.h"
#include "numbers/number_text.h"

namespace vorna {
namespace {

constexpr Colour kPaper{255, 255, 255};
constexpr Colour kInk{0, 0, 0};
constexpr Colour kGrid{225, 225, 225};

constexpr char kNothingToShow[] = "No values recorded for this box.";

Font ChartTitleFont() { return Font{"Times New Roman", 15, kBoldWeight}; }
Font PanelTitleFont() { return Font{"Times New Roman", 10, kBoldWeight}; }
// Tick labels, dates, the legend and the note.
Font LabelFont() { return StatisticsFont(); }

// The y axis aims at about this many steps between its ends.
constexpr double kTargetSteps = 4;
// Share of the values' range left free above and below them.
constexpr double kRangeMargin = 0.05;
// Points at least this far apart get a marker each; closer ones only
// when they stand alone.
constexpr int kMarkerSpacing = 12;
// A plot smaller than this in either direction is not drawn.
constexpr int kSmallestPlot = 4;

bool Known(const std::optional<float>& value) {
  return value.has_value() && std::isfinite(*value);
}

// A round step of the y axis, 1, 2 or 5 times a power of ten, kept as its
// mantissa and exponent so that tick values are formed without the
// rounding of the step itself.
struct Step {
  double mantissa = 1;
  int exponent = 0;

  double Size() const { return mantissa * std::pow(10.0, exponent); }
  // The value of the n-th multiple of the step, rounded once: n times the
  // mantissa is a whole number, then one multiplication or division. Zero
  // comes out without a sign.
  double Multiple(double n) const {
    const double whole = n * mantissa;
    const double value =
        exponent >= 0 ? whole * std::pow(10.0, exponent) : whole / std::pow(10.0, -exponent);
    return value + 0.0;
  }
};

// The round step that splits `span` into about kTargetSteps parts; 1 for
// a span that is not more than zero or not finite.
Step RoundStep(double span) {
  const double raw = span / kTargetSteps;
  if (!(raw > 0) || !std::isfinite(raw)) return Step{};
  int exponent = static_cast<int>(std::floor(std::log10(raw)));
  const double fraction = raw / std::pow(10.0, exponent);
  double mantissa = 10;
  if (fraction < 1.5) {
    mantissa = 1;
  } else if (fraction < 3) {
    mantissa = 2;
  } else if (fraction < 7) {
    mantissa = 5;
  }
  if (mantissa == 10) {
    mantissa = 1;
    ++exponent;
  }
  return Step{mantissa, exponent};
}

// A pixel position from a position in doubles: the nearest integer, held
// inside [low, high].
int HeldPixel(double position, int low, int high) {
  if (std::isnan(position)) return low;
  const double held = std::clamp(std::nearbyint(position), static_cast<double>(low),
                                 static_cast<double>(high));
  return static_cast<int>(held);
}

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive pixels
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct ValueRange {
  double low = 0;
  double high = 1;
};

// The range of a panel's y axis: its known values and limits with a small
// margin; 0 to 1 when none is known.
ValueRange RangeOf(const TrendChartPanel& panel) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  const auto take = [&](float value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, static_cast<double>(value));
    high = std::max(high, static_cast<double>(value));
  };
  for (const TrendChartDay& day : panel.Days) {
    for (const std::optional<float>& value : day.Values) {
      if (Known(value)) take(*value);
    }
    take(day.LimitLow);
    take(day.LimitHigh);
  }
  if (low > high) return ValueRange{};
  double span = high - low;
  if (!(span > 0)) {
    // A single value: a tenth of its size either side, or 1 around zero.
    span = std::fabs(low) * 0.2;
    if (!(span > 0)) span = 1;
    low -= span / 2;
    high += span / 2;
  }
  return ValueRange{low - span * kRangeMargin, high + span * kRangeMargin};
}

// A panel's y axis: its range and the multiples of a round step inside it,
// with their labels.
struct YAxis {
  ValueRange range;
  Step step;
  std::vector<double> ticks;  // multiples of the step, bottom up
  std::vector<std::string> labels;
  int labelWidth = 0;  // of the widest label
};

class TrendPainter {
 public:
  TrendPainter(Canvas& canvas, const TrendChart& chart) : canvas_(canvas), chart_(chart) {}

  void Draw();

 private:
  TextSize Measure(const Font& font, std::string_view text) {
    return canvas_.MeasureText(font, text);
  }

  // `text`, or as much of its start as fits in `width` pixels followed by
  // "..."; empty when not even that fits.
  std::string Shortened(const Font& font, const std::string& text, int width) {
    if (Measure(font, text).width <= width) return text;
    std::size_t fits = 0;  // the longest start known to fit with the dots
    std::size_t fails = text.size();
    while (fails - fits > 1) {
      const std::size_t middle = fits + (fails - fits) / 2;
      if (Measure(font, text.substr(0, middle) + "...").width <= width) {
        fits = middle;
      } else {
        fails = middle;
      }
    }
    return fits == 0 ? std::string() : text.substr(0, fits) + "...";
  }

  bool FitsCanvas(int x, int y, TextSize size) const {
    return x >= 0 && y >= 0 && size.width <= width_ - x && size.height <= height_ - y;
  }

  // Draws `text` with its top-left corner at (x, y) when all of it lies
  // inside the canvas; says whether it did.
  bool Text(const Font& font, std::string_view text, int x, int y, TextSize size, Colour colour) {
    if (text.empty() || !FitsCanvas(x, y, size)) return false;
    canvas_.DrawTextOpaque(font, text, x, y, colour, kPaper);
    return true;
  }

  void Line(int x1, int y1, int x2, int y2, Colour colour) {
    canvas_.DrawLine(std::clamp(x1, 0, width_ - 1), std::clamp(y1, 0, height_ - 1),
                     std::clamp(x2, 0, width_ - 1), std::clamp(y2, 0, height_ - 1), colour);
  }

  void Marker(int x, int y, Colour colour) {
    canvas_.DrawFilledRectangle(std::max(x - 1, 0), std::max(y - 1, 0), std::min(x + 1, width_ - 1),
                                std::min(y + 1, height_ - 1), colour, colour);
  }

  int DrawTitle(int top);
  int DrawLegend(int top);
  void DrawNote(int top);
  YAxis AxisOf(const TrendChartPanel& panel);
  void DrawPanel(const TrendChartPanel& panel, const YAxis& axis, int labelWidth, Rect area);
  void DrawLimits(const TrendChartPanel& panel, const std::vector<int>& xs, const Rect& plot,
                  const ValueRange& range, bool high);
  void DrawChannel(const TrendChartPanel& panel, std::size_t channel, const std::vector<int>& xs,
                   const Rect& plot, const ValueRange& range, bool markEvery);
  void DrawDates(const TrendChartPanel& panel, const std::vector<int>& xs, int axisY);

  int PixelY(double value, const Rect& plot, const ValueRange& range) const {
    const double share = (value - range.low) / (range.high - range.low);
    return HeldPixel(plot.bottom - share * plot.Height(), plot.top, plot.bottom);
  }

  Canvas& canvas_;
  const TrendChart& chart_;
  int width_ = 0;
  int height_ = 0;
  int margin_ = 0;
  // The days of every panel share one x axis, so the panels line up.
  double firstDay_ = 0;
  double lastDay_ = 0;
};

void TrendPainter::Draw() {
  width_ = canvas_.Width();
  height_ = canvas_.Height();
  canvas_.Clear(kPaper);
  if (width_ < 1 || height_ < 1) {
    canvas_.Present();
    return;
  }
  margin_ = std::clamp(std::min(width_, height_) / 25, 0, 6);

  std::vector<const TrendChartPanel*> panels;
  bool anyDay = false;
  for (const TrendChartPanel& panel : chart_.Panels) {
    if (panel.Days.empty()) continue;
    panels.push_back(&panel);
    for (const TrendChartDay& day : panel.Days) {
      if (!anyDay || day.Day < firstDay_) firstDay_ = day.Day;
      if (!anyDay || day.Day > lastDay_) lastDay_ = day.Day;
      anyDay = true;
    }
  }

  int top = DrawTitle(margin_);
  if (panels.empty()) {
    DrawNote(top);
    canvas_.Present();
    return;
  }
  top = DrawLegend(top);

  // The panels share what is left of the height; a small gap between them.
  const int bottom = height_ - 1 - margin_;
  const int count = static_cast<int>(panels.size());
  const long long available = std::max(bottom - top, 0);
  const int gap = margin_;
  // One room for the y labels of all panels, so that their plots line up.
  std::vector<YAxis> axes;
  int labelWidth = 0;
  for (const TrendChartPanel* panel : panels) {
    axes.push_back(AxisOf(*panel));
    labelWidth = std::max(labelWidth, axes.back().labelWidth);
  }
  for (int i = 0; i < count; ++i) {
    Rect area;
    area.left = margin_;
    area.right = width_ - 1 - margin_;
    area.top = top + static_cast<int>(available * i / count);
    area.bottom = top + static_cast<int>(available * (i + 1) / count) - (i + 1 < count ? gap : 0);
    DrawPanel(*panels[static_cast<std::size_t>(i)], axes[static_cast<std::size_t>(i)], labelWidth,
              area);
  }
  canvas_.Present();
}

// The chart's title centred at `top`; returns the top of what follows.
int TrendPainter::DrawTitle(int top) {
  const Font font = ChartTitleFont();
  // A title that would take more than a third of the height is left out.
  if (Measure(font, "0").height * 3 > height_) return top;
  const std::string title = Shortened(font, chart_.Title, width_ - 2 * margin_);
  const TextSize size = Measure(font, title);
  if (!Text(font, title, (width_ - size.width) / 2, top, size, kInk)) return top;
  return top + size.height + 2;
}

void TrendPainter::DrawNote(int top) {
  const Font font = LabelFont();
  const TextSize size = Measure(font, kNothingToShow);
  const int y = std::max(top, (height_ - size.height) / 2);
  Text(font, kNothingToShow, (width_ - size.width) / 2, y, size, kInk);
}

// One row under the title: a short line and marker in each channel's
// colour, then its name. Left out when the row does not fit.
int TrendPainter::DrawLegend(int top) {
  constexpr int kSwatch = 16;
  constexpr int kSwatchGap = 4;
  constexpr int kEntryGap = 14;
  const Font font = LabelFont();
  std::array<std::string, 4> names;
  std::array<TextSize, 4> sizes;
  int total = 0;
  int rowHeight = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = "Channel " + std::to_string(i + 1);
    sizes[i] = Measure(font, names[i]);
    total += kSwatch + kSwatchGap + sizes[i].width + (i + 1 < names.size() ? kEntryGap : 0);
    rowHeight = std::max(rowHeight, sizes[i].height);
  }
  if (total > width_ - 2 * margin_ || rowHeight * 6 > height_ - top) return top;
  int x = (width_ - total) / 2;
  const int middle = top + rowHeight / 2;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Colour colour = kTrendChannelColours[i];
    Line(x, middle, x + kSwatch - 1, middle, colour);
    Marker(x + kSwatch / 2, middle, colour);
    x += kSwatch + kSwatchGap;
    Text(font, names[i], x, top, sizes[i], kInk);
    x += sizes[i].width + kEntryGap;
  }
  return top + rowHeight + 4;
}

YAxis TrendPainter::AxisOf(const TrendChartPanel& panel) {
  YAxis axis;
  axis.range = RangeOf(panel);
  axis.step = RoundStep(axis.range.high - axis.range.low);
  const double stepSize = axis.step.Size();
  const double first = std::ceil(axis.range.low / stepSize);
  const double last = std::floor(axis.range.high / stepSize);
  for (double n = first; n <= last && axis.ticks.size() < 50; ++n) {
    axis.ticks.push_back(n);
    axis.labels.push_back(NumberTextNoBlank(axis.step.Multiple(n)));
    axis.labelWidth = std::max(axis.labelWidth, Measure(LabelFont(), axis.labels.back()).width);
  }
  return axis;
}

// One panel in `area`: its title, its y axis with `labelWidth` pixels for
// the labels, the limits, the channels and the dates under the x axis.
void TrendPainter::DrawPanel(const TrendChartPanel& panel, const YAxis& axis, int labelWidth,
                             Rect area) {
  const Font titleFont = PanelTitleFont();
  const Font labelFont = LabelFont();
  const std::string unit = TrimBlanks(panel.Unit);
  const std::string title = Shortened(
      titleFont, unit.empty() ? panel.Title : panel.Title + " (" + unit + ")", area.Width());
  const TextSize titleSize = Measure(titleFont, title);
  const int labelHeight = Measure(labelFont, "0").height;

  // What fits of the title row and the date row, in that order of need.
  const bool showTitle = !title.empty() && titleSize.width <= area.Width() &&
                         area.Height() >= titleSize.height + 2 * labelHeight + 20;
  const int titleRow = showTitle ? titleSize.height + 2 : 0;
  const bool showDates = area.Height() >= titleRow + 2 * labelHeight + 20;

  Rect plot = area;
  // Room for half a tick label above the top tick and below the bottom one.
  plot.top = area.top + std::max(titleRow, labelHeight / 2 + 1);
  plot.bottom = area.bottom - (showDates ? labelHeight + 5 : 1);

  const ValueRange& range = axis.range;
  const bool showTicks = area.Width() - labelWidth - 5 >= 40;
  if (showTicks) plot.left = area.left + labelWidth + 5;
  if (plot.Width() < kSmallestPlot || plot.Height() < kSmallestPlot) return;

  // The x position of each day: the day range spread over the plot, with a
  // little room at both ends; a single day in the middle.
  const int pad = std::min(8, plot.Width() / 10 + 1);
  const int xLeft = plot.left + pad;
  const int xRight = plot.right - pad;
  std::vector<int> xs;
  xs.reserve(panel.Days.size());
  for (const TrendChartDay& day : panel.Days) {
    const double share =
        lastDay_ > firstDay_ ? (day.Day - firstDay_) / (lastDay_ - firstDay_) : 0.5;
    xs.push_back(HeldPixel(xLeft + share * (xRight - xLeft), xLeft, xRight));
  }

  if (showTitle) Text(titleFont, title, area.left, area.top, titleSize, kInk);

  // Grid lines and tick labels, thinned out so that the labels do not
  // touch one another.
  const double stepPixels = plot.Height() * axis.step.Size() / (range.high - range.low);
  const double spacing = stepPixels > 0 ? std::ceil((labelHeight + 2) / stepPixels) : 1;
  const int every = static_cast<int>(std::clamp(spacing, 1.0, 1000.0));
  for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
    const int y = PixelY(axis.step.Multiple(axis.ticks[i]), plot, range);
    Line(plot.left + 1, y, plot.right, y, kGrid);
    // Every `every`-th tick, counted from the multiples of the step so that
    // the labels stay put whatever range comes first.
    if (!showTicks || static_cast<long long>(axis.ticks[i]) % every != 0) continue;
    const TextSize size = Measure(labelFont, axis.labels[i]);
    const int labelY = y - size.height / 2;
    if (labelY < area.top || labelY + size.height > area.bottom + 1) continue;
    Line(plot.left - 3, y, plot.left, y, kInk);
    Text(labelFont, axis.labels[i], plot.left - 4 - size.width, labelY, size, kInk);
  }
  Line(plot.left, plot.top, plot.left, plot.bottom, kInk);
  Line(plot.left, plot.bottom, plot.right, plot.bottom, kInk);

  DrawLimits(panel, xs, plot, range, false);
  DrawLimits(panel, xs, plot, range, true);

  int closest = std::numeric_limits<int>::max();
  for (std::size_t i = 1; i < xs.size(); ++i) closest = std::min(closest, xs[i] - xs[i - 1]);
  const bool markEvery = closest >= kMarkerSpacing;
  for (std::size_t channel = 0; channel < kTrendChannelColours.size(); ++channel) {
    DrawChannel(panel, channel, xs, plot, range, markEvery);
  }

  if (showDates) DrawDates(panel, xs, plot.bottom);
}

// One limit of every day as a step line: each day's limit runs from half
// way to the day before to half way to the day after (to the plot's edges
// for the first and last day), and a change from one day to the next is a
// vertical line at the half-way point. An unknown limit breaks the line.
void TrendPainter::DrawLimits(const TrendChartPanel& panel, const std::vector<int>& xs,
                              const Rect& plot, const ValueRange& range, bool high) {
  const std::size_t count = panel.Days.size();
  bool previousKnown = false;
  int previousY = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float limit = high ? panel.Days[i].LimitHigh : panel.Days[i].LimitLow;
    if (!std::isfinite(limit)) {
      previousKnown = false;
      continue;
    }
    const int y = PixelY(limit, plot, range);
    const int from = i == 0 ? plot.left + 1 : (xs[i - 1] + xs[i]) / 2;
    const int to = i + 1 == count ? plot.right : (xs[i] + xs[i + 1]) / 2;
    if (previousKnown && previousY != y) Line(from, previousY, from, y, kTrendLimitColour);
    Line(from, y, to, y, kTrendLimitColour);
    previousKnown = true;
    previousY = y;
  }
}

// A channel's known values joined day to day; an unknown value leaves a
// gap. Points get a marker when there is room for one, and always when
// neither neighbour is known, so that a lone value still shows.
void TrendPainter::DrawChannel(const TrendChartPanel& panel, std::size_t channel,
                               const std::vector<int>& xs, const Rect& plot,
                               const ValueRange& range, bool markEvery) {
  const Colour colour = kTrendChannelColours[channel];
  const std::size_t count = panel.Days.size();
  const auto known = [&](std::size_t i) { return i < count && Known(panel.Days[i].Values[channel]); };
  const auto y = [&](std::size_t i) { return PixelY(*panel.Days[i].Values[channel], plot, range); };
  for (std::size_t i = 0; i < count; ++i) {
    if (!known(i)) continue;
    const bool joinsNext = known(i + 1);
    if (joinsNext) Line(xs[i], y(i), xs[i + 1], y(i + 1), colour);
    const bool alone = !joinsNext && (i == 0 || !known(i - 1));
    if (markEvery || alone) Marker(xs[i], y(i), colour);
  }
}

// Date labels under the x axis, each centred on its day where the canvas
// allows, taken from the left where they do not touch the one before.
void TrendPainter::DrawDates(const TrendChartPanel& panel, const std::vector<int>& xs, int axisY) {
  constexpr int kLabelGap = 8;
  const Font font = LabelFont();
  int freeFrom = 0;
  for (std::size_t i = 0; i < panel.Days.size(); ++i) {
    const std::string& label = panel.Days[i].Label;
    if (label.empty()) continue;
    const TextSize size = Measure(font, label);
    if (size.width > width_) continue;
    // Centred on its day, or moved in just enough to stay on the canvas.
    const int x = std::clamp(xs[i] - size.width / 2, 0, width_ - size.width);
    if (x < freeFrom) continue;
    if (!Text(font, label, x, axisY + 4, size, kInk)) continue;
    Line(xs[i], axisY, xs[i], axisY + 3, kInk);
    freeFrom = x + size.width + kLabelGap;
  }
}

}  // namespace

void DrawTrendChart(Canvas& canvas, const TrendChart& chart) {
  TrendPainter(canvas, chart).Draw();
}

}  // namespace vorna
