#include "testfile/field_verdict_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace vorna {
namespace {

std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void ExpectSameVerdict(const ValueVerdict& found, const ValueVerdict& judged, const std::string& field) {
  EXPECT_EQ(Bits(found.Value), Bits(judged.Value)) << field;
  EXPECT_EQ(found.Class, judged.Class) << field;
  EXPECT_EQ(found.OutOfSpec, judged.OutOfSpec) << field;
}

// The field as the last of a line of `lead` blanks before it, so that
// short lines leave fewer than eight bytes to read before its end.
struct Line {
  std::string text;
  std::string_view field;
  Line(const std::string& content, std::size_t lead) : text(std::string(lead, ' ') + content) {
    field = std::string_view(text).substr(lead);
  }
};

// Fields whose keys differ only in length, in trailing zeros, in a byte of
// NUL (also where a key is padded) or in a sign, on lines too short for the quick reading and not: the
// second lookup of each (from the table) equals judging it afresh.
TEST(FieldVerdictCache, EveryFieldIsJudgedAsItsValueIsWhetherFoundOrNot) {
  std::int32_t bars = 20;
  const StatisticsCounter counter(0, 2000, SpecLimits{820, 980, 1}, bars);
  const std::string fields[] = {"1",        "01",       "1.",      "1.0",       "10",        "100",
                                "+1",       "-1",       "-0",      "0",         "911.8",     "0911.8",
                                "819.9999", "820",      "980",     "980.0001",  "1999.999",  "2000",
                                "12345678", "1234567.", ".5",      ".",         "+",         "1e3",
                                "1D3",      "1,5",      "0x10",    std::string("\0", 1), std::string("1\0", 2),
                                std::string("\0\0\0\0\0\0\0\0", 8), "123456789", "99999999", "-9999999",
                                // A NUL before a field's bytes must not pass for the padding of a
                                // shorter key: "900" is looked up first.
                                "900", std::string("\0" "900", 4), std::string("\0\0" "900", 5)};
  FieldVerdictCache cache;
  ValueVerdict scratch;
  for (const std::size_t lead : {0u, 3u, 12u}) {
    for (const std::string& content : fields) {
      const Line line(content, lead);
      const ValueVerdict judged = counter.Verdict(RecordFieldValue(line.text, line.field));
      ExpectSameVerdict(cache.Find<true>(line.text, line.field, counter, scratch), judged, content);
      ExpectSameVerdict(cache.Find<true>(line.text, line.field, counter, scratch), judged, content);
      // Judged straight away, as a block of fields that miss the table is.
      ExpectSameVerdict(cache.Find<false>(line.text, line.field, counter, scratch), judged, content);
    }
  }
}

// Many more field texts than the table has slots, drawn again and again:
// slots are taken over by other fields all the time.
TEST(FieldVerdictCache, FieldsTakingEachOthersSlotsStillGiveTheirOwnVerdicts) {
  std::int32_t bars = 13;
  const StatisticsCounter counter(-3, 1000, SpecLimits{-1, 25, 1000}, bars);
  std::mt19937_64 random(4096);
  const char alphabet[] = "0123456789.-+";
  std::vector<std::string> texts;
  for (int count = 0; count < 20000; ++count) {
    std::string text;
    for (std::uint64_t length = 1 + random() % 8, i = 0; i < length; ++i) text += alphabet[random() % 13];
    texts.push_back(text);
  }
  FieldVerdictCache cache;
  ValueVerdict scratch;
  for (int round = 0; round < 200000; ++round) {
    const Line line(texts[random() % texts.size()], 8);
    ExpectSameVerdict(cache.Find<true>(line.text, line.field, counter, scratch),
                      counter.Verdict(RecordFieldValue(line.text, line.field)), line.text);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace vorna
