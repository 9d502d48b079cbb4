/*
 * Draws trend charts with DrawTrendChart onto a RecordingCanvas and inspects the recorded calls
 * (operation, colour, coordinates, text, font). Day and OnePanel build the input, and Drawn draws
 * once in its constructor. Drawn then splits the calls into panels at each text in the panel title
 * font. Of, HorizontalRows and FindText filter the calls, so that limits, channel lines, markers
 * and layout can be checked by colour and position. The parameterised robustness cases draw
 * extreme values and canvas sizes down to 0 by 0, and require one Clear first, one Present last,
 * and every shape and text inside the canvas; the last test checks the PNG and SVG file output.
 */
#include "chart/box_trend_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/chart_files.h"
#include "recording_canvas.h"

namespace vorna {
namespace {

// The Clear colour required as the very first call.
constexpr Colour kWhite{255, 255, 255};
// Panels splits the calls at texts in exactly this font, so it must match the font the chart uses
// for panel titles, or no panels are found.
const Font kPanelTitleFont{"Times New Roman", 10, 700};
// NaN and the infinities stand for unknown channel values and limits in the cases below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Values = std::array<std::optional<float>, 4>;

// The label is the day padded to two digits followed by a fixed suffix; day 100 gives an
// 11-character label, which DateLabelsDoNotOverlap would not count as a date.
TrendChartDay Day(std::int32_t day, Values values, float low = 10, float high = 20) {
  TrendChartDay result;
  result.Day = day;
  // Only days below 10 are padded, so 7 becomes "07".
  result.Label = (day < 10 ? "0" : "") + std::to_string(day) + "-03-2024";
  result.Values = values;
  result.LimitLow = low;
  result.LimitHigh = high;
  return result;
}

// The panel's title is drawn with its unit in parentheses, as "Resistance (Ohm)".
TrendChart OnePanel(std::vector<TrendChartDay> days) {
  return TrendChart{"Box 1234", {TrendChartPanel{"Resistance", "Ohm", std::move(days)}}};
}

struct Drawn {
  // The default canvas is 800 by 600 pixels.
  Drawn(const TrendChart& chart, int width = 800, int height = 600) : canvas(width, height) {
    DrawTrendChart(canvas, chart);
  }

  // The calls of each panel: from its title up to the next panel's title.
  std::vector<std::vector<Recorded>> Panels() const {
    // Calls before the first panel title, such as the Clear and the chart title, belong to no
    // panel and are dropped.
    std::vector<std::vector<Recorded>> panels;
    for (const Recorded& item : canvas.calls) {
      if (item.op == Op::Text && item.font == kPanelTitleFont) panels.emplace_back();
      // Each panel's list starts with its own title call.
      if (!panels.empty()) panels.back().push_back(item);
    }
    return panels;
  }
  std::vector<Recorded> Panel(std::size_t i = 0) const {
    const auto panels = Panels();
    // An index past the last panel gives an empty list, so a test fails on its own checks instead
    // of indexing out of range.
    return i < panels.size() ? panels[i] : std::vector<Recorded>{};
  }

  std::vector<Recorded> Texts() const { return canvas.Of(Op::Text); }

  RecordingCanvas canvas;
};

// Keeps the calls with this operation and colour, in their recorded order.
std::vector<Recorded> Of(const std::vector<Recorded>& calls, Op op, Colour colour) {
  std::vector<Recorded> found;
  for (const Recorded& item : calls) {
    if (item.op == op && item.colour == colour) found.push_back(item);
  }
  return found;
}

// Vertical and sloping lines are skipped; lines at y 50, 50 and 120 give {50, 120}, top row first.
std::vector<int> HorizontalRows(const std::vector<Recorded>& lines) {
  std::vector<int> rows;
  for (const Recorded& line : lines) {
    if (line.y1 == line.y2) rows.push_back(line.y1);
  }
  std::sort(rows.begin(), rows.end());
  // Several segments on one row count as one row.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Returns the first match, pointing into calls, so it is valid only while that vector lives.
const Recorded* FindText(const std::vector<Recorded>& calls, const std::string& text) {
  for (const Recorded& item : calls) {
    if (item.op == Op::Text && item.text == text) return &item;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Scale and limits

TEST(TrendChartScale, LimitsValuesAndTickLabelsShareOneScale) {
  // Channel 1 on the low limit, channel 2 on the high one, channel 3 half way.
  const Drawn drawn(OnePanel({Day(100, {10.f, 20.f, 15.f, {}}), Day(101, {10.f, 20.f, 15.f, {}}),
                              Day(102, {10.f, 20.f, 15.f, {}})}));
  const std::vector<Recorded> panel = drawn.Panel();
  // Rows are sorted top first, and the high limit is drawn higher, so it has the smaller y.
  const std::vector<int> limitRows = HorizontalRows(Of(panel, Op::Line, kTrendLimitColour));
  ASSERT_EQ(limitRows.size(), 2u);
  const int highY = limitRows[0];
  const int lowY = limitRows[1];
  // 200 pixels is about a third of the 600-pixel canvas.
  EXPECT_GT(lowY - highY, 200);  // the limits span most of the plot's height

  // Channel 1 sits on the low limit every day, so all of its segments lie on that row.
  EXPECT_EQ(HorizontalRows(Of(panel, Op::Line, kTrendChannelColours[0])), std::vector<int>{lowY});
  EXPECT_EQ(HorizontalRows(Of(panel, Op::Line, kTrendChannelColours[1])), std::vector<int>{highY});
  const std::vector<int> middle = HorizontalRows(Of(panel, Op::Line, kTrendChannelColours[2]));
  ASSERT_EQ(middle.size(), 1u);
  // 15 is half way between 10 and 20, so its row must be within a pixel of the middle.
  EXPECT_NEAR(middle[0], (lowY + highY) / 2.0, 1.0);
  // Channel 4 is unknown on every day, so nothing is drawn in its colour.
  EXPECT_TRUE(Of(panel, Op::Line, kTrendChannelColours[3]).empty());

  // The tick labels of the limits are centred on the limits' rows.
  for (const auto& [text, y] : {std::pair{"10", lowY}, std::pair{"20", highY}}) {
    SCOPED_TRACE(text);
    const Recorded* label = FindText(panel, text);
    ASSERT_NE(label, nullptr);
    // The label's top plus half its height is its centre, which must lie within a pixel of the
    // limit's row.
    EXPECT_NEAR(label->y1 + drawn.canvas.Size(label->font, text).height / 2.0, y, 1.0);
  }
}

TEST(TrendChartScale, ALimitThatChangesShowsAsAStep) {
  // The high limit rises from 20 to 25 between days 2 and 3; the low limit stays at 10.
  const Drawn drawn(OnePanel({Day(1, {12.f}, 10, 20), Day(2, {12.f}, 10, 20), Day(3, {12.f}, 10, 25),
                              Day(4, {12.f}, 10, 25)}));
  const std::vector<Recorded> panel = drawn.Panel();
  const std::vector<Recorded> values = Of(panel, Op::Line, kTrendChannelColours[0]);
  // Four days of one channel give three segments; x1 to x4 are the days' x positions.
  ASSERT_EQ(values.size(), 3u);
  const int x1 = values[0].x1, x2 = values[1].x1, x3 = values[2].x1, x4 = values[2].x2;

  const std::vector<Recorded> limits = Of(panel, Op::Line, kTrendLimitColour);
  const std::vector<int> rows = HorizontalRows(limits);
  ASSERT_EQ(rows.size(), 3u);  // 25, 20, 10 from the top
  // Tells whether a horizontal limit segment on this row reaches x, whichever way it was drawn.
  const auto covers = [&](int row, int x) {
    return std::any_of(limits.begin(), limits.end(), [&](const Recorded& line) {
      return line.y1 == row && line.y2 == row && std::min(line.x1, line.x2) <= x &&
             x <= std::max(line.x1, line.x2);
    });
  };
  EXPECT_FALSE(covers(rows[0], x1) || covers(rows[0], x2));
  EXPECT_TRUE(covers(rows[0], x3) && covers(rows[0], x4));
  EXPECT_TRUE(covers(rows[1], x1) && covers(rows[1], x2));
  EXPECT_FALSE(covers(rows[1], x3) || covers(rows[1], x4));
  // The low limit of 10 spans all four days unbroken.
  EXPECT_TRUE(covers(rows[2], x1) && covers(rows[2], x4));

  // One vertical step between days 2 and 3, from 20 up to 25.
  std::vector<Recorded> steps;
  for (const Recorded& line : limits) {
    // Only vertical limit lines count here; the step is the only one expected.
    if (line.x1 == line.x2) steps.push_back(line);
  }
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_GT(steps[0].x1, x2);
  EXPECT_LT(steps[0].x1, x3);
  // minmax compares the step's ends whichever way it was drawn.
  EXPECT_EQ(std::minmax(steps[0].y1, steps[0].y2), std::minmax(rows[0], rows[1]));
}

// Each parameter is a value and the tick label text expected for it.
class TrendChartFlat : public ::testing::TestWithParam<std::pair<float, const char*>> {};

TEST_P(TrendChartFlat, EqualValuesSitMidAxisOnALabelledTick) {
  const auto [value, label] = GetParam();
  // Values and limits are all equal, so the scale has zero range, and the value must still be
  // drawn in the middle of the axis.
  const Drawn drawn(OnePanel({Day(1, {value}, value, value), Day(2, {value}, value, value)}));
  const std::vector<Recorded> panel = drawn.Panel();
  // The y axis: the longest vertical black line.
  Recorded axis;
  for (const Recorded& line : Of(panel, Op::Line, Colour{0, 0, 0})) {
    // The longest vertical black line is taken to be the y axis.
    if (line.x1 == line.x2 && std::abs(line.y2 - line.y1) > std::abs(axis.y2 - axis.y1)) axis = line;
  }
  ASSERT_GT(std::abs(axis.y2 - axis.y1), 100);
  const std::vector<int> rows = HorizontalRows(Of(panel, Op::Line, kTrendChannelColours[0]));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0], (axis.y1 + axis.y2) / 2.0, 1.0);
  const Recorded* tick = FindText(panel, label);
  ASSERT_NE(tick, nullptr);
  EXPECT_NEAR(tick->y1 + drawn.canvas.Size(tick->font, label).height / 2.0, rows[0], 1.0);
}

INSTANTIATE_TEST_SUITE_P(TrendChartValues, TrendChartFlat,
                         ::testing::Values(std::pair{5.f, "5"}, std::pair{0.f, "0"},
                                           std::pair{-0.25f, "-.25"}, std::pair{1e6f, "1000000"}));

// ---------------------------------------------------------------------------
// Channel lines

class TrendChartGap : public ::testing::TestWithParam<std::optional<float>> {};

// No value, NaN, plus infinity and minus infinity must all break the line in the same way.
TEST_P(TrendChartGap, AnUnknownValueBreaksTheChannelsLine) {
  // Channel 1 lacks day 3; channel 2 is known every day.
  const Drawn drawn(OnePanel({Day(1, {11.f, 15.f}), Day(2, {12.f, 15.f}), Day(3, {GetParam(), 15.f}),
                              Day(4, {14.f, 15.f}), Day(5, {13.f, 15.f})}));
  const std::vector<Recorded> panel = drawn.Panel();
  const std::vector<Recorded> full = Of(panel, Op::Line, kTrendChannelColours[1]);
  // Channel 2 is known on all five days, giving four segments.
  ASSERT_EQ(full.size(), 4u);
  const std::vector<Recorded> broken = Of(panel, Op::Line, kTrendChannelColours[0]);
  // Channel 1 loses both segments touching day 3, leaving day 1 to day 2 and day 4 to day 5.
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0].x1, full[0].x1);  // day 1 to day 2
  EXPECT_EQ(broken[0].x2, full[0].x2);
  // full[2] runs from day 3 to day 4, so its right end is day 4's x.
  EXPECT_EQ(broken[1].x1, full[2].x2);  // day 4 to day 5
  EXPECT_EQ(broken[1].x2, full[3].x2);
}

INSTANTIATE_TEST_SUITE_P(TrendChartUnknowns, TrendChartGap,
                         ::testing::Values(std::nullopt, kNaN, kInf, -kInf));

TEST(TrendChartMarkers, ALoneValueIsMarkedEvenAmongDenseDays) {
  // 120 days over 400 pixels: too close for a marker on every point.
  std::vector<TrendChartDay> days;
  for (int d = 1; d <= 120; ++d) {
    Values values{15.f};
    // Days 1 to 10 form a run, while day 60 has no known neighbour, so no line can show it.
    values[0] = d <= 10 || d == 60 ? std::optional<float>(12.f) : std::nullopt;
    days.push_back(Day(d, values));
  }
  const Drawn dense(OnePanel(days), 400, 300);
  const std::vector<Recorded> marks = Of(dense.Panel(), Op::Rectangle, kTrendChannelColours[0]);
  // Only the lone value on day 60 gets a marker; the dense run of days 1 to 10 gets none.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(Of(dense.Panel(), Op::Rectangle, kTrendChannelColours[1]).empty());

  // Few days far apart: every known point is marked.
  const Drawn sparse(OnePanel({Day(1, {12.f, 15.f}), Day(2, {std::nullopt, 15.f}), Day(3, {12.f, 15.f})}));
  EXPECT_EQ(Of(sparse.Panel(), Op::Rectangle, kTrendChannelColours[0]).size(), 2u);
  EXPECT_EQ(Of(sparse.Panel(), Op::Rectangle, kTrendChannelColours[1]).size(), 3u);
}

// ---------------------------------------------------------------------------
// Layout

TEST(TrendChartLayout, PanelsAreStackedInOrderEachWithinItsOwnBand) {
  TrendChart chart{"Box 7", {}};
  for (const char* name : {"Alpha", "Beta", "Gamma"}) {
    // Each panel has days 1 and 5, so each draws lines and limits.
    chart.Panels.push_back(TrendChartPanel{name, "V", {Day(1, {12.f}), Day(5, {18.f})}});
  }
  const Drawn drawn(chart);
  const auto panels = drawn.Panels();
  ASSERT_EQ(panels.size(), 3u);
  const char* titles[] = {"Alpha (V)", "Beta (V)", "Gamma (V)"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(titles[i]);
    // The first call of each panel is its title, the name with the unit in parentheses.
    EXPECT_EQ(panels[i][0].text, titles[i]);
    const int top = panels[i][0].y1;
    // The last panel's band runs down to the canvas height.
    const int below = i + 1 < 3 ? panels[i + 1][0].y1 : drawn.canvas.Height();
    int shapes = 0;
    for (const Recorded& item : panels[i]) {
      if (item.op != Op::Line && item.op != Op::Rectangle) continue;
      ++shapes;
      // Shapes must lie strictly between the panel's title and the next panel's title.
      EXPECT_GT(std::min(item.y1, item.y2), top);
      EXPECT_LT(std::max(item.y1, item.y2), below);
    }
    // More than four shapes, so an empty band cannot pass.
    EXPECT_GT(shapes, 4);
    EXPECT_FALSE(Of(panels[i], Op::Line, kTrendLimitColour).empty());
  }
  ASSERT_NE(FindText(drawn.canvas.calls, "Box 7"), nullptr);
  // The chart title is drawn above the first panel's title.
  EXPECT_LT(FindText(drawn.canvas.calls, "Box 7")->y1, panels[0][0].y1);
  // "Channel 4" is drawn although only channel 1 has values.
  EXPECT_NE(FindText(drawn.canvas.calls, "Channel 4"), nullptr);
}

TEST(TrendChartLayout, DateLabelsDoNotOverlap) {
  std::vector<TrendChartDay> days;
  // 28 days on a 400-pixel canvas are too many to label every day.
  for (int d = 1; d <= 28; ++d) days.push_back(Day(d, {12.f}));
  const Drawn drawn(OnePanel(days), 400, 300);
  std::vector<Recorded> dates;
  for (const Recorded& item : drawn.Panel()) {
    // Dates are recognised as 10-character texts with a dash at index 2, the form Day gives days
    // below 100.
    if (item.op == Op::Text && item.text.size() == 10 && item.text[2] == '-') dates.push_back(item);
  }
  ASSERT_GE(dates.size(), 2u);
  // Some days must be left without a label, while the first day keeps one.
  EXPECT_LT(dates.size(), days.size());
  EXPECT_EQ(dates[0].text, "01-03-2024");
  for (std::size_t i = 1; i < dates.size(); ++i) {
    // Each label must end left of where the next one begins.
    EXPECT_LT(dates[i - 1].x1 + drawn.canvas.Size(dates[i - 1].font, dates[i - 1].text).width,
              dates[i].x1);
  }
}

TEST(TrendChartLayout, TitlesTooLongAreShortenedToFit) {
  TrendChart chart = OnePanel({Day(1, {12.f}), Day(2, {13.f})});
  chart.Title = std::string(300, 'W');
  chart.Panels[0].Title = std::string(300, 'M');
  const Drawn drawn(chart, 300, 200);
  std::vector<Recorded> titles;
  for (const Recorded& item : drawn.Texts()) {
    // Texts that start with the repeated letters are the two titles.
    if (item.text.find("WWW") == 0 || item.text.find("MMM") == 0) titles.push_back(item);
  }
  ASSERT_EQ(titles.size(), 2u);
  for (const Recorded& title : titles) {
    SCOPED_TRACE(title.text);
    EXPECT_EQ(title.text.substr(title.text.size() - 3), "...");
    // The shortened title fits within the 300-pixel width.
    EXPECT_LE(title.x1 + drawn.canvas.Size(title.font, title.text).width, 300);
    // One more letter would reach past 290 pixels, so the shortening keeps nearly the whole width.
    EXPECT_GT(title.x1 + drawn.canvas.Size(title.font, title.text + "W").width, 290);  // nearly full
  }
}

TEST(TrendChartLayout, NoDaysGivesTheTitleAndANote) {
  // A chart with no panels and a chart whose one panel has no days must be treated alike.
  for (const TrendChart& chart :
       {TrendChart{"Box 9", {}}, TrendChart{"Box 9", {TrendChartPanel{"Resistance", "Ohm", {}}}}}) {
    const Drawn drawn(chart);
    EXPECT_NE(FindText(drawn.canvas.calls, "Box 9"), nullptr);
    EXPECT_NE(FindText(drawn.canvas.calls, "No values recorded for this box."), nullptr);
    // No lines are drawn and no panel title appears, only the chart title and the note.
    EXPECT_TRUE(drawn.canvas.Of(Op::Line).empty());
    EXPECT_TRUE(drawn.Panels().empty());
  }
}

// ---------------------------------------------------------------------------
// Robustness: whatever the input and size, one white Clear first, one
// Present last, and every item inside the canvas.

struct RobustCase {
  const char* name;
  TrendChart chart;
  int width;
  int height;
  // std::nullopt accepts either outcome, for sizes where it is not fixed whether anything fits.
  std::optional<bool> showsValues;  // whether some channel's line or marker shows; none: either
};

std::vector<RobustCase> RobustCases() {
  // The largest finite float and the smallest denormal, for values at the ends of the float range.
  const float top = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  TrendChart three{"Box 3", {}};
  for (const char* name : {"Alpha", "Beta", "Gamma"}) {
    three.Panels.push_back(TrendChartPanel{name, "V", {Day(1, {12.f, 13.f}), Day(2, {14.f, 11.f})}});
  }
  // The title, the panel title and the unit are all far wider than the canvas.
  TrendChart longTitles = OnePanel({Day(1, {12.f}), Day(2, {13.f})});
  longTitles.Title = std::string(300, 'W');
  longTitles.Panels[0].Title = std::string(300, 'M');
  longTitles.Panels[0].Unit = std::string(300, 'U');
  // Non-finite values and limits, values far outside the limits, days at both int32 ends, the same
  // day twice, and canvases down to 0 by 0.
  return {
      {"OneDay", OnePanel({Day(1, {12.f, 13.f, 14.f, 15.f})}), 800, 600, true},
      {"AllEqual", OnePanel({Day(1, {5.f, 5.f}, 5, 5), Day(2, {5.f, 5.f}, 5, 5)}), 800, 600, true},
      {"AllZero", OnePanel({Day(1, {0.f}, 0, 0), Day(2, {0.f}, 0, 0)}), 800, 600, true},
      {"NotFinite", OnePanel({Day(1, {kNaN, kInf, -kInf, 12.f}, kNaN, kInf), Day(2, {kNaN, 3.f}, -kInf, kNaN)}),
       800, 600, true},
      {"NothingFinite", OnePanel({Day(1, {kNaN, kInf}, kNaN, kNaN), Day(2, {}, kInf, -kInf)}), 800, 600,
       false},
      {"FarOutsideLimits", OnePanel({Day(1, {1e30f, -1e30f}, 1, 2), Day(2, {top, -top}, 1, 2)}), 800, 600,
       true},
      {"Denormal", OnePanel({Day(1, {tiny}, tiny, tiny), Day(2, {0.f}, 0, tiny)}), 800, 600, true},
      {"DaysFarApart", OnePanel({Day(INT32_MIN, {12.f}), Day(0, {13.f}), Day(INT32_MAX, {14.f})}), 800, 600,
       true},
      {"SameDayTwice", OnePanel({Day(3, {12.f}), Day(3, {14.f})}), 800, 600, true},
      {"LongTitles", longTitles, 300, 200, true},
      {"LongTitlesAt50", longTitles, 50, 50, std::nullopt},
      {"NoPanels", TrendChart{"Box 1", {}}, 800, 600, false},
      {"ThreePanelsAt50", three, 50, 50, std::nullopt},
      {"NoPanelsAt50", TrendChart{"Box 1", {}}, 50, 50, false},
      {"ThreePanelsAt1", three, 1, 1, false},
      {"ThreePanelsAt0", three, 0, 0, false},
      {"ThreePanelsFlat", three, 800, 30, std::nullopt},
      {"ThreePanelsNarrow", three, 30, 600, std::nullopt},
  };
}

// GoogleTest uses this to print a parameter, so failures show the case's name instead of its
// bytes.
void PrintTo(const RobustCase& c, std::ostream* out) { *out << c.name; }

class TrendChartRobust : public ::testing::TestWithParam<RobustCase> {};

TEST_P(TrendChartRobust, DrawsEverythingInsideTheCanvas) {
  const RobustCase& c = GetParam();
  const Drawn drawn(c.chart, c.width, c.height);
  const std::vector<Recorded>& calls = drawn.canvas.calls;
  // At least the Clear and the Present.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front().op, Op::Clear);
  EXPECT_EQ(calls.front().colour, kWhite);
  EXPECT_EQ(calls.back().op, Op::Present);
  EXPECT_EQ(drawn.canvas.Of(Op::Clear).size(), 1u);
  EXPECT_EQ(drawn.canvas.Of(Op::Present).size(), 1u);

  // The bounds are half-open, so on a 0 by 0 canvas no point is inside, and any shape drawn there
  // fails.
  const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < c.width && y < c.height; };
  bool showsValues = false;
  // Only the first panel is inspected, and only when the chart drew at least one panel.
  for (const Recorded& item : drawn.Panels().empty() ? std::vector<Recorded>{} : drawn.Panel()) {
    for (const Colour& colour : kTrendChannelColours) {
      // Any line or rectangle in one of the four channel colours counts as a shown value.
      showsValues = showsValues || ((item.op == Op::Line || item.op == Op::Rectangle) && item.colour == colour);
    }
  }
  for (const Recorded& item : calls) {
    if (item.op == Op::Line || item.op == Op::Rectangle) {
      // Both ends must be inside; a shape with one end off the canvas fails.
      EXPECT_TRUE(inside(item.x1, item.y1) && inside(item.x2, item.y2))
          << "shape from " << item.x1 << "," << item.y1 << " to " << item.x2 << "," << item.y2;
    } else if (item.op == Op::Text) {
      const TextSize size = drawn.canvas.Size(item.font, item.text);
      // The whole text box must fit: on a 300-pixel canvas, text at x 10 may be at most 290 pixels
      // wide.
      EXPECT_TRUE(inside(item.x1, item.y1) && item.x1 + size.width <= c.width &&
                  item.y1 + size.height <= c.height)
          << "text \"" << item.text << "\" at " << item.x1 << "," << item.y1;
    }
  }
  if (c.showsValues.has_value()) {
    EXPECT_EQ(showsValues, *c.showsValues);
  }
}

INSTANTIATE_TEST_SUITE_P(TrendChartCases, TrendChartRobust, ::testing::ValuesIn(RobustCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Files

#ifndef _WIN32
TEST(TrendChartFile, DrawsAPngOfTheSizeAskedAndAnSvgDocument) {
  const TrendChart chart = OnePanel({Day(1, {12.f, 13.f}), Day(2, {14.f, 11.f})});
  // false asks for a PNG of 321 by 203 pixels.
  const std::string png = DrawTrendChartFile(chart, false, 321, 203);
  ASSERT_GE(png.size(), 24u);
  // The first eight bytes must be the PNG signature.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // The first chunk's type sits at bytes 12 to 15, after its four-byte length.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  const auto bigEndian = [&](std::size_t at) {
    std::uint32_t value = 0;
    // Reads four bytes with the most significant first, as PNG stores integers.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  // In the IHDR chunk, the width is at byte 16 and the height at byte 20.
  EXPECT_EQ(bigEndian(16), 321u);
  EXPECT_EQ(bigEndian(20), 203u);

  const std::string svg = DrawTrendChartFile(chart, true, 321, 203);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // The SVG text must contain the width somewhere.
  EXPECT_NE(svg.find("321"), std::string::npos);
}
#endif

}  // namespace
}  // namespace vorna
