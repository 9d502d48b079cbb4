/*
 * Checks that InlineSvg drops the XML declaration and puts a prefix before every id value and
 * every # reference in href and url() attributes, leaving element text untouched.
 */
#include "cli/day_report.h"

#include <gtest/gtest.h>

#include <string>

namespace vorna {
namespace {

// Text content holding look-alike url(#a), id= and href=#b must stay as written, and grid= must
// not be taken for id=.
TEST(InlineSvg, PrefixesIdsAndReferencesInsideTagsAndLeavesTextsAlone) {
  struct Case {
    const char* name;
    std::string svg;
    std::string inlined;
  };
  const Case cases[] = {
      {"a document that names nothing passes through",
       "<svg width=\"9\"><g fill=\"#fff\"><text x=\"1\">url(#a) id= href=#b</text></g></svg>\n",
       "<svg width=\"9\"><g fill=\"#fff\"><text x=\"1\">url(#a) id= href=#b</text></g></svg>\n"},
      {"glyphs and clips named as Cairo names them",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg><symbol id=\"glyph0-1\"/><use xlink:href=\"#glyph0-1\"/>"
       "<g clip-path=\"url(#clip1)\" grid=\"2\"/><path style=\"fill:url(#p)\"/></svg>",
       "<svg><symbol id=\"c2-glyph0-1\"/><use xlink:href=\"#c2-glyph0-1\"/>"
       "<g clip-path=\"url(#c2-clip1)\" grid=\"2\"/><path style=\"fill:url(#c2-p)\"/></svg>"},
  };
  for (const Case& c : cases) EXPECT_EQ(InlineSvg(c.svg, "c2-"), c.inlined) << c.name;
}

}  // namespace
}  // namespace vorna
