/*
 * Checks StartFolderOf and ReadSettingsFile. StartFolderOf ends a folder with one backslash and
 * collapses doubled ones. ReadSettingsFile falls back to DefaultSettings when the file is absent
 * and reads no more than the first 952 bytes. Records are compared through SettingsImage, their
 * byte images, so every field counts.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "test_files.h"

namespace vorna {
namespace {

TEST(StartFolderOf, AppendsOneBackslashAndUndoublesBackslashes) {
  EXPECT_EQ(StartFolderOf("C:\\Tests"), "C:\\Tests\\");
  EXPECT_EQ(StartFolderOf("C:\\"), "C:\\");
  // The UNC path's leading pair collapses to one backslash, like any other doubled pair.
  EXPECT_EQ(StartFolderOf("\\\\server\\share"), "\\server\\share\\");
}

TEST(ReadSettingsFile, AnAbsentFileGivesTheDefaults) {
  testing::TemporaryFolder folder;
  EXPECT_EQ(SettingsImage(ReadSettingsFile(folder.File(kSettingsFileName))), SettingsImage(DefaultSettings()));
  EXPECT_FALSE(std::filesystem::exists(folder.File(kSettingsFileName)));
}

// Only an absent file gives the defaults. An empty file is read as a record of zeros.
TEST(ReadSettingsFile, AZeroLengthFileGivesZerosAndNoDefaults) {
  testing::TemporaryFolder folder;
  testing::WriteBytes(folder.File(kSettingsFileName), "");
  const Settings settings = ReadSettingsFile(folder.File(kSettingsFileName));
  EXPECT_EQ(settings.GeoResLimitLow, 0.0f);
  EXPECT_EQ(settings.HistogramBars, 0);
}

TEST(ReadSettingsFile, AHugeFileGivesOnlyItsFirst952Bytes) {
  testing::TemporaryFolder folder;
  const std::string path = folder.File(kSettingsFileName);
  Settings written = DefaultSettings();
  written.HistogramBars = 27;
  testing::WriteBytes(path, SettingsImage(written));
  // A sparse tail far larger than any process could hold: reading it whole
  // would fail to allocate or take minutes.
  std::error_code error;
  // 64 shifted left by 30 is 64 GiB. The image written above stays at the front and the rest is a
  // hole, so only a reader that stops at 952 bytes finishes quickly.
  std::filesystem::resize_file(path, std::uintmax_t{64} << 30, error);
  if (error) GTEST_SKIP() << "no sparse files here: " << error.message();
  EXPECT_EQ(SettingsImage(ReadSettingsFile(path)), SettingsImage(written));
}

}  // namespace
}  // namespace vorna
