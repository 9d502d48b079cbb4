#include "numbers/plain_decimal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "numbers/number_text.h"

namespace vorna {
namespace {

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Whenever the quick reading takes a field, it gives TextNumber's double
// bit for bit and stops at the field's end; long digit runs near 2^53 and
// points anywhere are where a careless quick reading would round twice.
TEST(PlainDecimalField, GivesTextNumbersValueForEveryFieldItTakes) {
  std::mt19937_64 random(53);
  int taken = 0;
  for (int round = 0; round < 300000; ++round) {
    std::string field;
    if (random() % 4 == 0) field += "+-"[random() % 2];
    const std::uint64_t digits = 1 + random() % 20;
    const std::uint64_t point = random() % (digits + 2);
    for (std::uint64_t digit = 0; digit < digits; ++digit) {
      if (digit == point) field += '.';
      field += static_cast<char>('0' + (digit == 0 && digits > 15 ? 9 : random() % 10));
    }
    if (random() % 8 == 0) field += "eE.x"[random() % 4];
    const std::string line = field + "  7";
    const char* position = line.data();
    double value = -1;
    if (ReadPlainDecimalField(position, line.data() + line.size(), value)) {
      ++taken;
      ASSERT_EQ(Bits(value), Bits(TextNumber(field))) << field;
      ASSERT_EQ(position, line.data() + field.size()) << field;
    } else {
      ASSERT_EQ(position, line.data()) << field;
    }
  }
  EXPECT_GT(taken, 100000);
}

TEST(PlainDecimalField, LeavesEveryOtherFieldToTextNumber) {
  for (const char* field : {"", ".", "-", "+.", "1.2.3", "1e5", "1d5", "&H10", "\t5", "12345678901234567890",
                            "9007199254740993", "--1", "1x"}) {
    const std::string text = field;
    const char* position = text.data();
    double value = -1;
    EXPECT_FALSE(ReadPlainDecimalField(position, text.data() + text.size(), value)) << field;
  }
}

}  // namespace
}  // namespace vorna
