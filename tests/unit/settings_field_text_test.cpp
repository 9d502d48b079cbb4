/*
 * Checks the settings field table and two ways of setting a field from text. SetFieldFromText
 * reads a leading number leniently: it skips blanks, ignores trailing junk, and stores 0 when no
 * number is found. SetFieldFromWholeText accepts text only if the whole of it is a number the
 * field's type can hold. Otherwise it returns false and leaves the record as it was. Each table
 * entry reaches its float, integer or folder member through a member pointer.
 */
#include "settings/settings_field_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorna {
namespace {

TEST(FindSettingsField, FindsEveryTableFieldByItsExactName) {
  for (const SettingsField& field : SettingsFieldTable()) {
    // Comparing addresses shows that the lookup returns the table's own entry. The cases below
    // show the name must match exactly: a different case, a trailing blank or an empty name finds
    // nothing.
    EXPECT_EQ(FindSettingsField(field.name), &field) << field.name;
  }
  EXPECT_EQ(FindSettingsField("georeslimitlow"), nullptr);
  EXPECT_EQ(FindSettingsField("GeoResLimitLow "), nullptr);
  EXPECT_EQ(FindSettingsField(""), nullptr);
}

TEST(SetFieldFromText, ReadsTheTextAsTheWindowsBoxesDo) {
  Settings record = DefaultSettings();
  // The leading blanks are skipped and "xyz" is ignored. The hex form "&H10" reads as 16, text
  // with no number stores 0, and "1e999" stores infinity.
  SetFieldFromText(record, *FindSettingsField("GeoResLimitLow"), "  905.2xyz");
  EXPECT_EQ(record.GeoResLimitLow, 905.2f);
  SetFieldFromText(record, *FindSettingsField("GndNoiseLimitHigh"), "&H10");
  EXPECT_EQ(record.GndNoiseLimitHigh, 16.0f);
  SetFieldFromText(record, *FindSettingsField("GeoLkgLimit"), "no number");
  EXPECT_EQ(record.GeoLkgLimit, 0.0f);
  SetFieldFromText(record, *FindSettingsField("GeoResDisplayHigh"), "1e999");
  EXPECT_TRUE(std::isinf(record.GeoResDisplayHigh));

  // The bar count: nearest integer, halves to even, never wrapped.
  SetFieldFromText(record, *FindSettingsField("HistogramBars"), "12.5");
  EXPECT_EQ(record.HistogramBars, 12);
  SetFieldFromText(record, *FindSettingsField("HistogramBars"), "1e20");
  // 1e20 is far beyond 32 bits, so the count is clamped to 2147483647 instead of wrapping to a
  // negative number.
  EXPECT_EQ(record.HistogramBars, 2147483647);

  SetFieldFromText(record, *FindSettingsField("TestFileFolderField"), "C:\\tests");
  EXPECT_EQ(FolderOfField(record.TestFileFolderField), "C:\\tests");
}

struct WholeTextFieldCase {
  const char* field;
  const char* text;
  bool taken;
  double value;  // the field's value when taken
};

class SetFieldFromWholeTextTable : public ::testing::TestWithParam<WholeTextFieldCase> {};

// The value a number field holds, as a double.
double NumberIn(const Settings& record, const SettingsField& field) {
  // A member pointer reaches whichever field the entry names; reading either kind as a double lets
  // every case compare against one value column.
  return field.kind == FieldKind::Integer ? static_cast<double>(record.*field.integer)
                                          : static_cast<double>(record.*field.number);
}

TEST_P(SetFieldFromWholeTextTable, TakesOnlyAWholeNumberTheFieldCanHold) {
  const WholeTextFieldCase& c = GetParam();
  const SettingsField& field = *FindSettingsField(c.field);
  Settings record = DefaultSettings();
  EXPECT_EQ(SetFieldFromWholeText(record, field, c.text), c.taken) << c.field << "=" << c.text;
  if (c.taken) {
    EXPECT_EQ(NumberIn(record, field), c.value) << c.field << "=" << c.text;
  } else {
    // The whole record image is compared with the defaults, so a refused text must leave every
    // field unchanged, not just the named one.
    EXPECT_EQ(SettingsImage(record), SettingsImage(DefaultSettings())) << "a refused text changes nothing";
  }
}

// 905.2 passes through a float, so the expected value is that float's exact double value. 1e300 is
// a finite double but overflows float. For the bar count, 2147483647.5 rounds to the even
// 2147483648, which is out of range, while -2147483648.5 rounds to the even -2147483648, which is
// in range.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetFieldFromWholeTextTable,
    ::testing::Values(
        WholeTextFieldCase{"GeoResLimitLow", " 8.3E2 ", true, 830},
        WholeTextFieldCase{"GeoResLimitLow", "905.2", true, 905.2f},
        WholeTextFieldCase{"GeoResLimitLow", "  905.2xyz", false, 0},
        WholeTextFieldCase{"GeoResLimitLow", "", false, 0},
        WholeTextFieldCase{"GeoResLimitLow", "1e999", false, 0},
        // finite as a double, but not as the float the field holds; the
        // largest float and what rounds to it are taken
        WholeTextFieldCase{"GeoResLimitLow", "1e300", false, 0},
        WholeTextFieldCase{"GeoResLimitLow", "3.4028235e38", true, 3.4028234663852886e38},
        WholeTextFieldCase{"GeoResLimitLow", "-3.4028235e38", true, -3.4028234663852886e38},
        // halfway between the largest float and 2^128: rounds to infinity
        WholeTextFieldCase{"GeoResLimitLow", "340282356779733661637539395458142568448", false, 0},
        // the bar count: the nearest integer, halves to even, within 32 bits
        WholeTextFieldCase{"HistogramBars", "12.5", true, 12},
        WholeTextFieldCase{"HistogramBars", "&H1E", true, 30},
        WholeTextFieldCase{"HistogramBars", "2147483647.4", true, 2147483647},
        WholeTextFieldCase{"HistogramBars", "2147483647.5", false, 0},
        WholeTextFieldCase{"HistogramBars", "-2147483648.5", true, -2147483648.0},
        WholeTextFieldCase{"HistogramBars", "-2147483649", false, 0},
        WholeTextFieldCase{"HistogramBars", "3e10", false, 0},
        WholeTextFieldCase{"HistogramBars", "abc", false, 0}));

TEST(SetFieldFromWholeText, AFolderFieldTakesAnyText) {
  Settings record = DefaultSettings();
  // The folder field stores the text as given, inner blank included, and the call reports it as
  // taken.
  EXPECT_TRUE(SetFieldFromWholeText(record, *FindSettingsField("TestFileFolderField"), "C:\\tests 2"));
  EXPECT_EQ(FolderOfField(record.TestFileFolderField), "C:\\tests 2");
}

}  // namespace
}  // namespace vorna
