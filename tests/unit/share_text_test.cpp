#include "numbers/share_text.h"

#include <gtest/gtest.h>

namespace vorna {
namespace {

TEST(ShareText, OneDecimalOfTheCountsShareAndZeroWithoutValues) {
  EXPECT_EQ(ShareText(195, 200), "97.5");
  EXPECT_EQ(ShareText(1, 3), "33.3");
  EXPECT_EQ(ShareText(200, 200), "100.0");
  EXPECT_EQ(ShareText(0, 0), "0.0");
}

// Counts of a report of billions of boxes: formed exactly, never wrapped.
TEST(ShareText, CountsBeyondThirtyTwoBitsKeepTheirShare) {
  EXPECT_EQ(ShareText(std::int64_t{3} << 31, std::int64_t{1} << 33), "75.0");
  EXPECT_EQ(ShareText(std::int64_t{4'294'967'295}, std::int64_t{4'294'967'296}), "100.0");
  EXPECT_EQ(ShareText(std::int64_t{1} << 40, std::int64_t{3} << 40), "33.3");
}

}  // namespace
}  // namespace vorna
