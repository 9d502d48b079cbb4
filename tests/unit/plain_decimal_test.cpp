#include "numbers/plain_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The short reading divides in float below 2^24: the quotient rounded once
// to float is the quotient rounded to double, then to float. Every seventh
// numerator below 2^24 and all eight powers of ten.
TEST(ShortPlainDecimal, OneRoundingToFloatEqualsRoundingToDoubleFirst) {
  const float floatPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  for (int k = 0; k < 8; ++k) {
    for (std::uint32_t n = 0; n < (1u << 24); n += 7) {
      const float once = static_cast<float>(n) / floatPowers[k];
      const float twice = static_cast<float>(static_cast<double>(n) / powers[k]);
      ASSERT_EQ(once, twice) << n << " / 10^" << k;
    }
  }
}

// Fields of up to eight bytes at the end of a line: whenever the short
// reading takes one, it gives TextNumber's value rounded to float.
TEST(ShortPlainDecimal, GivesTextNumbersFloatForEveryFieldItTakes) {
  std::mt19937_64 random(24);
  const char alphabet[] = "0123456789999.-+e x";
  int taken = 0;
  for (int round = 0; round < 300000; ++round) {
    std::string field;
    for (std::uint64_t count = 1 + random() % 8, i = 0; i < count; ++i) {
      field += alphabet[random() % (random() % 3 == 0 ? sizeof alphabet - 1 : 13)];
    }
    const std::string line = "        " + field;
    float value = -1;
    if (ReadShortPlainDecimal(line.data() + 8, line.data() + line.size(), value)) {
      ++taken;
      ASSERT_EQ(value, static_cast<float>(TextNumber(field))) << field;
      ASSERT_EQ(std::signbit(value), std::signbit(TextNumber(field))) << field;
    }
  }
  EXPECT_GT(taken, 100000);
}

#ifdef __SSE2__
// Fields of 1 to 16 bytes: whenever the sixteen-byte reading takes one, it
// gives TextNumber's value rounded to float; the sign and the point in
// either word, at the boundary between them, or missing, and sixteen
// digits past 2^53 left to TextNumber.
TEST(PlainDecimalOfSixteenBytes, GivesTextNumbersFloatForEveryFieldItTakes) {
  const auto read = [](const std::string& field, float& value) {
    const std::string line = std::string(16, ' ') + field;
    return ReadPlainDecimalOfSixteenBytes(line.data() + 16, line.data() + line.size(), value);
  };
  struct Case {
    const char* Field;
    bool Taken;
  };
  const Case cases[] = {
      {"890.94442", true},          {"-890.94442", true},        {"+1234567.8", true},
      {"1234567.89", true},         {"12345678.9", true},        {"123456789.", true},
      {".123456789", true},         {"-.12345678", true},        {"9007199254740992", true},
      {"9007199254740993", false},  {"9999999999999999", false}, {"123456789012345.", true},
      {"12.34.5678", false},        {"1234567e10", false},       {"--12345678", false},
      {"123456789-", false},        {"-.", false},               {"12345678", true},
      {"-1234567", true},           {"1.5", true},               {"-0", true},
      {"+", false},                 {".", false},                {"7", true},
      {"12345678901234567", false},
  };
  for (const Case& c : cases) {
    float value = -1;
    ASSERT_EQ(read(c.Field, value), c.Taken) << c.Field;
    if (c.Taken) {
      ASSERT_EQ(value, static_cast<float>(TextNumber(c.Field))) << c.Field;
    }
  }
  std::mt19937_64 random(16);
  const char alphabet[] = "0123456789999.-+e x";
  int taken = 0;
  for (int round = 0; round < 300000; ++round) {
    std::string field;
    for (std::uint64_t count = 1 + random() % 16, i = 0; i < count; ++i) {
      field += alphabet[random() % (random() % 3 == 0 ? sizeof alphabet - 1 : 13)];
    }
    float value = -1;
    if (read(field, value)) {
      ++taken;
      ASSERT_EQ(value, static_cast<float>(TextNumber(field))) << field;
      ASSERT_EQ(std::signbit(value), std::signbit(TextNumber(field))) << field;
    }
  }
  EXPECT_GT(taken, 80000);
}
#endif

}  // namespace
}  // namespace vorna
