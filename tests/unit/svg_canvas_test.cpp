/*
 * Tests SvgCanvas, a canvas that writes drawing calls as an SVG document. Each Document() is
 * parsed with a strict XML reader defined here, then flattened into drawn elements carrying the
 * attributes they inherit from their groups. Text widths come from a RecordingCanvas passed in for
 * measuring, so SVG text cells match what the raster side measures. The tests cover escaping and
 * re-encoding of texts, baseline placement, dropping of unseen texts, the pixels that rectangles
 * and lines cover, cutting to the canvas, the root element's attributes, and a whole histogram
 * checked against a RecordingCanvas drawing the same input.
 */
#include "chart/svg_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8_text.h"
#include "chart/analysis_chart.h"
#include "chart/histogram.h"
#include "settings/settings_record.h"
#include "testfile/analysis.h"
#include "tests/unit/recording_canvas.h"
#include "tests/unit/test_files.h"

namespace vorna {
namespace {

constexpr Colour kWhite{255, 255, 255};

// ---------------------------------------------------------------------------
// A small XML reader, strict enough to refuse what a browser's XML parser
// refuses: unbalanced or crossed tags, unquoted or repeated attributes, a
// bare & or <, unknown references, bytes that are not UTF-8, control
// characters, anything after the root.

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // references resolved
  std::string text;                               // character data, references resolved
  std::vector<XmlElement> children;
};

// A recursive-descent reader over one string view. at_ is the byte offset reached, error_ keeps
// the reason an inner step failed, and Read adds the offset to that reason.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : s_(text) {}

  // The root element; `error` says what is wrong when it is not empty.
  XmlElement Read(std::string& error) {
    XmlElement root;
    // Encoding and control characters are checked over the whole input before parsing, so a bad
    // byte fails even inside a declaration or an attribute.
    if (!IsUtf8(s_)) return Fail(error, "not UTF-8");
    for (const char c : s_) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 && c != '\n' && c != '\r' && c != '\t') return Fail(error, "control character");
    }
    SkipBlanks();
    // The declaration's content is skipped unread, up to its ?>.
    if (s_.substr(at_, 5) == "<?xml") {
      const std::size_t end = s_.find("?>", at_);
      if (end == std::string_view::npos) return Fail(error, "unended declaration");
      at_ = end + 2;
      SkipBlanks();
    }
    if (!Element(root)) return Fail(error, error_ + " at byte " + std::to_string(at_));
    SkipBlanks();
    // A second root, or any text after the first, fails here.
    if (at_ != s_.size()) return Fail(error, "text after the root element");
    return root;
  }

 private:
  // Returns an empty element, so callers must look at error rather than the result.
  XmlElement Fail(std::string& error, const std::string& what) {
    error = what;
    return {};
  }
  bool Error(const char* what) {
    error_ = what;
    return false;
  }
  void SkipBlanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
  }
  // Takes letters, digits, colon, hyphen and underscore, which lets xml:space through. An empty
  // result means no name was there.
  std::string Name() {
    const std::size_t start = at_;
    while (at_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[at_])) || s_[at_] == ':' ||
                               s_[at_] == '-' || s_[at_] == '_')) {
      ++at_;
    }
    return std::string(s_.substr(start, at_ - start));
  }
  // Character data up to `end`, its references resolved.
  bool Characters(std::size_t end, std::string& out) {
    while (at_ < end) {
      const char c = s_[at_];
      if (c == '<') return Error("bare <");
      if (c != '&') {
        out += c;
        ++at_;
        continue;
      }
      // A reference must close with a semicolon before end. Otherwise its & counts as bare.
      const std::size_t semicolon = s_.find(';', at_);
      if (semicolon == std::string_view::npos || semicolon > end) return Error("bare &");
      const std::string_view name = s_.substr(at_ + 1, semicolon - at_ - 1);
      static const std::map<std::string_view, char> kNamed = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      if (const auto found = kNamed.find(name); found != kNamed.end()) {
        out += found->second;
      } else if (name.size() > 1 && name[0] == '#' && name.find_first_not_of("0123456789", 1) == name.npos) {
        out += static_cast<char>(std::stoi(std::string(name.substr(1))));  // ASCII is all the tests use
      } else {
        return Error("unknown reference");
      }
      at_ = semicolon + 1;
    }
    return true;
  }
  // Reads from '<' to the matching end tag or '/>', recursing for each child. All character data
  // between children is appended to the one text, so text before and after a child runs together.
  bool Element(XmlElement& element) {
    if (at_ >= s_.size() || s_[at_] != '<') return Error("no element");
    ++at_;
    element.name = Name();
    if (element.name.empty()) return Error("no element name");
    for (;;) {
      const std::size_t before = at_;
      SkipBlanks();
      if (s_.substr(at_, 2) == "/>") {
        at_ += 2;
        return true;
      }
      if (s_.substr(at_, 1) == ">") {
        ++at_;
        break;
      }
      // before marks where this pass began. A name straight after the previous closing quote, with
      // no blank between, is refused here.
      if (at_ == before) return Error("no blank before an attribute");
      const std::string name = Name();
      // Only double-quoted values are read, so unquoted or single-quoted values fail as malformed.
      if (name.empty() || s_.substr(at_, 2) != "=\"") return Error("malformed attribute");
      at_ += 2;
      // The value ends at the next double quote. A < inside it is refused by Characters.
      const std::size_t end = s_.find('"', at_);
      if (end == std::string_view::npos) return Error("unended attribute");
      std::string value;
      if (!Characters(end, value)) return false;
      at_ = end + 1;
      if (!element.attributes.emplace(name, value).second) return Error("repeated attribute");
    }
    for (;;) {
      // Text runs up to the next '<', which opens either the end tag or a child.
      const std::size_t next = s_.find('<', at_);
      if (next == std::string_view::npos) return Error("unended element");
      if (!Characters(next, element.text)) return false;
      if (s_.substr(at_, 2) == "</") {
        at_ += 2;
        // The end tag's name must equal the open tag's, so crossed nesting such as <svg><g></svg>
        // fails.
        if (Name() != element.name) return Error("crossed tags");
        SkipBlanks();
        if (s_.substr(at_, 1) != ">") return Error("malformed end tag");
        ++at_;
        return true;
      }
      element.children.emplace_back();
      if (!Element(element.children.back())) return false;
    }
  }

  std::string_view s_;
  std::size_t at_ = 0;
  std::string error_;
};

// A document that is not well formed fails the current test without stopping it, and gives an
// empty element.
XmlElement ParsedDocument(const std::string& document) {
  std::string error;
  XmlElement root = XmlReader(document).Read(error);
  EXPECT_EQ(error, "") << document;
  return root;
}

// The drawn elements of a document in drawing order, each with the
// attributes it inherits from its groups (its own win).
struct Drawn {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  // An absent attribute reads as an empty string, so checks for a missing one, such as
  // font-weight, compare with "".
  std::string operator[](const std::string& attribute) const {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? std::string() : found->second;
  }
};

// inherited is taken by value, so attributes a group adds reach only its own subtree, and an
// element's own attributes overwrite its groups'. Only g and svg are opened as groups. Any other
// element is one Drawn entry, with its text and without its children.
void Flatten(const XmlElement& element, std::map<std::string, std::string> inherited, std::vector<Drawn>& out) {
  for (const auto& [name, value] : element.attributes) inherited[name] = value;
  if (element.name == "g" || element.name == "svg") {
    for (const XmlElement& child : element.children) Flatten(child, inherited, out);
  } else {
    out.push_back(Drawn{element.name, inherited, element.text});
  }
}

std::vector<Drawn> DrawnOf(const std::string& document) {
  std::vector<Drawn> drawn;
  Flatten(ParsedDocument(document), {}, drawn);
  return drawn;
}

// Names, places and colours of drawn shapes, for whole-list comparisons.
std::vector<std::string> Shapes(const std::vector<Drawn>& drawn) {
  std::vector<std::string> shapes;
  for (const Drawn& d : drawn) {
    if (d.name == "rect") {
      // Missing attributes show as empty, so a rect without fill still yields a comparable string.
      shapes.push_back("rect " + d["x"] + "," + d["y"] + " " + d["width"] + "x" + d["height"] + " " + d["fill"]);
    } else if (d.name == "line") {
      shapes.push_back("line " + d["x1"] + "," + d["y1"] + " " + d["x2"] + "," + d["y2"] + " " + d["stroke"]);
    } else {
      shapes.push_back(d.name);
    }
  }
  return shapes;
}

TEST(XmlReaderOfTheseTests, RefusesWhatIsNotWellFormed) {
  // Malformed inputs, one each: crossed tags, an unquoted value, a repeated attribute, a bare &,
  // an entity XML does not define, a bare <, two roots, a control byte, a byte that is not UTF-8,
  // and an unended root.
  for (const char* bad : {"<svg><g></svg></g>", "<svg a=1/>", "<svg a=\"1\" a=\"2\"/>", "<svg>&</svg>",
                          "<svg>&nbsp;</svg>", "<svg>a<b</svg>", "<svg/><svg/>", "<svg>\x01</svg>",
                          "<svg>caf\xE9</svg>", "<svg>"}) {
    std::string error;
    XmlReader(bad).Read(error);
    EXPECT_NE(error, "") << bad;
  }
}

// ---------------------------------------------------------------------------
// Texts

TEST(SvgText, EscapesMarkupAndReadsTextsAsTheProgramDoes) {
  struct Case {
    std::string_view in;
    const char* out;
  };
  // Input that is valid UTF-8 is kept as it is. If even one byte breaks UTF-8, every byte is read
  // as Windows-1252, so the valid pair before the bad byte is also re-encoded, as two characters.
  const Case cases[] = {
      {"Geophone resistance (Ohm)", "Geophone resistance (Ohm)"},
      {"a<b>&c \"d\" 'e'", "a&lt;b&gt;&amp;c &quot;d&quot; &#39;e&#39;"},
      {"&amp;", "&amp;amp;"},
      {"\xC2\xB5V caf\xC3\xA9", "\xC2\xB5V caf\xC3\xA9"},              // UTF-8 kept
      {"\xB5V caf\xE9 \x80", "\xC2\xB5V caf\xC3\xA9 \xE2\x82\xAC"},     // Windows-1252, as the PNG shows it
      {"\xC2\xB5V caf\xE9", "\xC3\x82\xC2\xB5V caf\xC3\xA9"},           // one bad byte: all read as 1252
      {std::string_view("a\0b\x01\tc\r\nd\x7F" "e", 11), "abcde"},      // control characters XML refuses
      {"x\x81y", "xy"},                                                  // an unassigned 1252 byte
      {"x\xEF\xBF\xBFy\xEF\xBF\xBEz", "xyz"},                            // non-characters
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SvgText(c.in), c.out) << c.in;
    // Every output is valid UTF-8, whatever came in.
    EXPECT_TRUE(IsUtf8(SvgText(c.in)));
  }
}

TEST(SvgCanvas, TextFillsItsMeasuredCellAndSitsOnTheFacesBaseline) {
  RecordingCanvas measuring(100, 100);  // MS Sans Serif 8: 8 pixels a character, 13 high
  SvgCanvas canvas(100, 60, measuring);
  // The cell is three characters of 8 pixels, so 24 wide, and 13 high, with its top-left at 10,20.
  canvas.DrawTextOpaque(StatisticsFont(), "a<b", 10, 20, kLimitRed, kWhite);
  const std::vector<Drawn> drawn = DrawnOf(canvas.Document());
  // The opaque background comes first as a rect of the measured cell, then the text. The text's
  // textLength holds its drawn width to the measured 24.
  ASSERT_EQ(Shapes(drawn), (std::vector<std::string>{"rect 10,20 24x13 #fff", "text"}));
  const Drawn& text = drawn[1];
  EXPECT_EQ(text.text, "a<b");
  EXPECT_EQ(text["x"], "10");
  // y is the baseline: the cell's top of 20 plus an ascent of 10 at this face and size.
  EXPECT_EQ(text["y"], "30");
  EXPECT_EQ(text["textLength"], "24");
  EXPECT_EQ(text["fill"], "#f00");
  EXPECT_EQ(text["font-family"], "'MS Sans Serif', 'Liberation Sans', sans-serif");
  EXPECT_EQ(text["font-size"], "10");
  // Regular weight writes no font-weight at all.
  EXPECT_EQ(text["font-weight"], "");
}

// The baseline lies as far below the cell's top as Cairo puts it for the
// Liberation faces (their ascent at the pixel size, in whole pixels).
TEST(SvgCanvas, BaselinesOfTheChartsFontsLieWhereCairoPutsThem) {
  struct Case {
    Font font;
    const char* size;
    int ascent;
  };
  // font-size is the point size times 4/3 with the fraction dropped: 7 points give 9.33, written
  // 9, and 15 give 20.
  const Case cases[] = {
      {{"Times New Roman", 6, kRegularWeight}, "8", 8},
      {{"Times New Roman", 7, kRegularWeight}, "9", 9},
      {{"Times New Roman", 8, kRegularWeight}, "10", 9},
      {{"Times New Roman", 15, kBoldWeight}, "20", 18},
      {{"MS Sans Serif", 8, kRegularWeight}, "10", 10},
  };
  for (const Case& c : cases) {
    RecordingCanvas measuring(100, 100);
    SvgCanvas canvas(200, 100, measuring);
    canvas.DrawTextOpaque(c.font, "Ohm", 5, 7, kBlack, kWhite);
    const std::vector<Drawn> drawn = DrawnOf(canvas.Document());
    ASSERT_EQ(drawn.size(), 2u);
    SCOPED_TRACE(c.font.face + " " + std::to_string(c.font.pointSize));
    EXPECT_EQ(drawn[1]["font-size"], c.size);
    // The baseline is the cell's top of 7 plus the ascent from the table.
    EXPECT_EQ(drawn[1]["y"], std::to_string(7 + c.ascent));
    EXPECT_EQ(drawn[1]["font-weight"], c.font.weight == kBoldWeight ? "bold" : "");
    EXPECT_EQ(drawn[1]["font-family"].find(c.font.face == "MS Sans Serif" ? "'Liberation Sans'" : "'Liberation Serif'") !=
                  std::string::npos,
              true);
  }
}

TEST(SvgCanvas, TextThatShowsNothingLeavesNoElement) {
  RecordingCanvas measuring(100, 100);
  SvgCanvas canvas(50, 40, measuring);
  canvas.DrawTextOpaque(StatisticsFont(), "", 1, 1, kBlack, kWhite);
  canvas.DrawTextOpaque(StatisticsFont(), "far", 50, 5, kBlack, kWhite);    // right of the canvas
  // From -24 the 24-wide cell covers x = -24 to -1, so not one pixel lies on the canvas.
  canvas.DrawTextOpaque(StatisticsFont(), "far", -24, 5, kBlack, kWhite);   // ends just left of it
  canvas.DrawTextOpaque(StatisticsFont(), "far", 5, -1000000000, kBlack, kWhite);
  EXPECT_EQ(Shapes(DrawnOf(canvas.Document())), std::vector<std::string>{});
  // From -23 the cell reaches x = 0, and a top of 39 is the last row of a 40-high canvas. The text
  // is kept whole, with its negative x.
  canvas.DrawTextOpaque(StatisticsFont(), "far", -23, 39, kBlack, kWhite);  // one pixel of it shows
  EXPECT_EQ(Shapes(DrawnOf(canvas.Document())), (std::vector<std::string>{"rect -23,39 24x13 #fff", "text"}));
}

// ---------------------------------------------------------------------------
// Shapes

TEST(SvgCanvas, RectanglesAndLinesCoverExactlyThePixelsOfTheirCorners) {
  RecordingCanvas measuring(100, 100);
  SvgCanvas canvas(20, 10, measuring);
  canvas.Clear(Colour{1, 2, 3});
  // The corners are put in order as 2,2 to 5,6. The outline covers both corners inclusively, 4 by
  // 5 pixels. The fill is the inside, one pixel in from each side: 3,3, 2 by 3.
  canvas.DrawFilledRectangle(5, 6, 2, 2, kBlack, kBarFill);  // corners in either order
  canvas.DrawFilledRectangle(10, 1, 11, 8, kBlack, kBarFill);  // too thin for an inside
  // With outline and fill in one colour, a single rect covers both.
  canvas.DrawFilledRectangle(13, 1, 16, 4, kLimitRed, kLimitRed);
  // A level line becomes a one-pixel-high rect from x = 1 to 9 inclusive, 9 wide. The vertical
  // line below becomes 1 wide and 10 high.
  canvas.DrawLine(9, 8, 1, 8, kLimitRed);
  canvas.DrawLine(18, 0, 18, 9, kPassGreen);
  // A slanted line stays a line, drawn through pixel centres half a pixel on from each end.
  canvas.DrawLine(1, 1, 4, 9, kCreditGrey);
  canvas.DrawLine(-5, 0, -5, 9, kBlack);  // off the canvas
  EXPECT_EQ(Shapes(DrawnOf(canvas.Document())), (std::vector<std::string>{
                                                    "rect 0,0 20x10 #010203",
                                                    "rect 2,2 4x5 #000",
                                                    "rect 3,3 2x3 #0f0",
                                                    "rect 10,1 2x8 #000",
                                                    "rect 13,1 4x4 #f00",
                                                    "rect 1,8 9x1 #f00",
                                                    "rect 18,0 1x10 #008000",
                                                    "line 1.5,1.5 4.5,9.5 #808080",
                                                }));
}

TEST(SvgCanvas, FarAwayShapesAreCutToTheCanvasAndClearStartsAfresh) {
  RecordingCanvas measuring(100, 100);
  SvgCanvas canvas(50, 40, measuring);
  canvas.DrawFilledRectangle(1, 1, 3, 3, kBlack, kBlack);
  // Clear drops the rect drawn before it, so the document starts again from the background.
  canvas.Clear(kWhite);
  // x from -1e9 to 1e9 is cut to the canvas's 0 to 49. Rows 5 to 30 give 26 high, and the inside,
  // rows 6 to 29, gives 24.
  canvas.DrawFilledRectangle(-1000000000, 5, 1000000000, 30, kBlack, kBarFill);
  // Slanted line ends are held within a million pixels, then moved to pixel centres: 1e9 becomes
  // 1000000.5, -1e9 becomes -999999.5, and -5 only shifts to -4.5.
  canvas.DrawLine(-5, -5, 1000000000, -1000000000, kLimitRed);
  EXPECT_EQ(Shapes(DrawnOf(canvas.Document())), (std::vector<std::string>{
                                                    "rect 0,0 50x40 #fff",
                                                    "rect 0,5 50x26 #000",
                                                    "rect 0,6 50x24 #0f0",
                                                    "line -4.5,-4.5 1000000.5,-999999.5 #f00",
                                                }));
}

// ---------------------------------------------------------------------------
// The document

TEST(SvgCanvas, DocumentIsAnSvgElementOfTheSizeWithNoIdsAndSharpShapes) {
  RecordingCanvas measuring(100, 100);
  SvgCanvas canvas(640, 480, measuring);
  canvas.Clear(kWhite);
  const std::string document = canvas.Document();
  EXPECT_EQ(document.rfind("<svg ", 0), 0u);  // nothing before it: it can stand in a page as it is
  const XmlElement root = ParsedDocument(document);
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(root.attributes.at("width"), "640");
  EXPECT_EQ(root.attributes.at("height"), "480");
  EXPECT_EQ(root.attributes.at("viewBox"), "0 0 640 480");
  EXPECT_EQ(root.attributes.at("shape-rendering"), "crispEdges");
  EXPECT_EQ(root.attributes.at("xml:space"), "preserve");  // blanks of texts kept
  // A zero or negative size is written as 1 by 1.
  EXPECT_EQ(SvgCanvas(0, -3, measuring).Document().find("width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"") !=
                std::string::npos,
            true);
}

// The chart of a sample report: well-formed, far below 30 KB, with the
// texts, bars and markers the chart draws, and no ids.
TEST(SvgCanvas, ChartOfASampleIsSmallAndCarriesEveryTextAndBar) {
  Settings settings = DefaultSettings();
  const AnalysisResult analysis = AnalyseReportFile(testing::SamplePath("geophone_resistance.txt"), settings);
  ASSERT_EQ(analysis.Outcome, AnalysisOutcome::Analysed);
  // The chart is drawn from a real sample report with the default settings.
  const HistogramInput input = ChartInputOf(analysis);

  RecordingCanvas measuring(900, 600);
  SvgCanvas canvas(900, 600, measuring);
  ChartArea area(kBlack, kWhite);
  DrawHistogram(area, canvas, input);
  const std::string document = canvas.Document();
  EXPECT_LE(document.size(), 30u * 1024);
  EXPECT_EQ(document.find(" id="), std::string::npos);

  // A RecordingCanvas draws the same input with its own ChartArea. Its recorded texts and bars are
  // what the SVG must match, in the same order.
  RecordingCanvas twin(900, 600);
  ChartArea twinArea(kBlack, kWhite);
  DrawHistogram(twinArea, twin, input);

  const std::vector<Drawn> drawn = DrawnOf(document);
  std::vector<std::string> texts;
  std::vector<std::string> greens;
  for (const Drawn& d : drawn) {
    // Each text is compared with its x, so a text in the wrong place fails as well.
    if (d.name == "text") texts.push_back(d.text + " @" + d["x"]);
    if (d.name == "rect" && d["fill"] == "#0f0") greens.push_back(d["x"]);
  }
  std::vector<std::string> expectedTexts;
  for (const Recorded& text : twin.Of(Op::Text)) expectedTexts.push_back(text.text + " @" + std::to_string(text.x1));
  EXPECT_EQ(texts, expectedTexts);
  std::vector<std::string> expectedGreens;
  for (const Recorded& bar : twin.Of(Op::Rectangle)) {
    // Bars two pixels high or less are all outline.
    if (std::abs(bar.y2 - bar.y1) >= 2) expectedGreens.push_back(std::to_string(std::min(bar.x1, bar.x2) + 1));
  }
  EXPECT_EQ(greens, expectedGreens);
  int markers = 0;
  // Red rects one pixel wide are counted, and the chart draws exactly two.
  for (const Drawn& d : drawn) markers += d.name == "rect" && d["fill"] == "#f00" && d["width"] == "1";
  EXPECT_EQ(markers, 2);
}

}  // namespace
}  // namespace vorna
