// The window's settings file in the start folder (Windows build only).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "io/file_access.h"
#include "settings/settings_file.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh working folder, as the program runs in its own.
class SettingsFileTest : public ::testing::Test {
 protected:
  // Each test runs with its own working folder, named after the test, because LoadSettings and
  // SaveSettings work in the current folder. remove_all first clears whatever an earlier run left
  // there.
  void SetUp() override {
    previous_ = fs::current_path();
    folder_ = fs::temp_directory_path() /
              ("vorna-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    // The old working folder is restored before the removal, so the test folder is not in use when
    // it is deleted.
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path SettingsPath() const { return folder_ / kSettingsFileName; }
  void Write(const std::string& bytes) const {
    std::ofstream(SettingsPath(), std::ios::binary).write(bytes.data(), bytes.size());
  }
  std::string Read() const {
    std::ifstream in(SettingsPath(), std::ios::binary);
    // If the file cannot be opened, the iterator pair is empty and this returns an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path previous_;
  fs::path folder_;
};

TEST_F(SettingsFileTest, AbsentFileGivesDefaultsAndIsNotCreated) {
  const LoadedSettings loaded = LoadSettings();
  EXPECT_EQ(SettingsImage(loaded.Record), SettingsImage(DefaultSettings()));
  EXPECT_EQ(loaded.TestFolder, "");
  EXPECT_FALSE(fs::exists(SettingsPath()));
  // The start folder always comes with its closing backslash, even when no file was found.
  EXPECT_EQ(loaded.StartFolder.back(), '\\');
}

TEST_F(SettingsFileTest, LongerFileKeepsItsTailOnSave) {
  // 48 bytes past the 952-byte record make a 1000-byte file. The save must rewrite the record and
  // leave these bytes as they were.
  std::string tail(48, '\x7E');
  Write(SettingsImage(DefaultSettings()) + tail);
  LoadedSettings loaded = LoadSettings();
  loaded.Record.HistogramBars = 25;
  SaveSettings(loaded.Record, loaded.StartFolder, loaded.TestFolder);
  std::string saved = Read();
  ASSERT_EQ(saved.size(), 1000u);
  EXPECT_EQ(saved.substr(952), tail);
  // HistogramBars fills the record's last four bytes, 948 to 951. The 25 set above is 0x19, stored
  // low byte first.
  EXPECT_EQ(saved.substr(948, 4), std::string("\x19\0\0\0", 4));
}

TEST_F(SettingsFileTest, SaveStoresTheTestFolderBlankPadded) {
  const LoadedSettings loaded = LoadSettings();
  SaveSettings(loaded.Record, loaded.StartFolder, "D:\\Tests\\");
  std::string saved = Read();
  ASSERT_EQ(saved.size(), 952u);
  // The test folder field covers bytes 256 to 511: the 9 characters, then 247 blanks. The next 256
  // bytes, 512 to 767, stay zero.
  EXPECT_EQ(saved.substr(256, 9), "D:\\Tests\\");
  EXPECT_EQ(saved.substr(265, 247), std::string(247, ' '));
  EXPECT_EQ(saved.substr(512, 256), std::string(256, '\0'));

  EXPECT_EQ(LoadSettings().TestFolder, "D:\\Tests\\");
}

TEST_F(SettingsFileTest, ReadOnlyStartFolderSkipsTheWrite) {
  const LoadedSettings loaded = LoadSettings();
  fs::path folder = fs::current_path();
  // Every write bit is removed from the folder. IsReadOnly then shows whether the file system kept
  // a read-only mark, and the test is skipped if it did not.
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (!IsReadOnly(loaded.StartFolder).value_or(false)) {
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    GTEST_SKIP() << "this file system keeps no read-only mark on folders";
  }
  SaveSettings(loaded.Record, loaded.StartFolder, loaded.TestFolder);
  // Write permission is given back before the check, so TearDown can still remove the folder.
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(fs::exists(SettingsPath()));
}

TEST_F(SettingsFileTest, FoldersAreReadTrimmedOfBlanks) {
  Settings settings = DefaultSettings();
  settings.TestFileFolderField = FolderFieldOf("  C:\\Reports\\");
  // A field holding only blanks reads back as no folder at all.
  settings.BmpFolderField = FolderFieldOf("   ");
  Write(SettingsImage(settings));
  const LoadedSettings loaded = LoadSettings();
  EXPECT_EQ(loaded.TestFolder, "C:\\Reports\\");
  EXPECT_EQ(loaded.BmpFolder, "");
}

// The save compares the field with the folder as it reads back, not with
// the field the program would write: odd blanks survive, another folder
// replaces them.
TEST_F(SettingsFileTest, TestFolderFieldIsRewrittenOnlyWhenItsFolderChanged) {
  Settings settings = DefaultSettings();
  settings.TestFileFolderField = FolderFieldOf("  C:\\Reports\\");
  const std::string image = SettingsImage(settings);
  Write(image);
  const LoadedSettings loaded = LoadSettings();
  SaveSettings(loaded.Record, loaded.StartFolder, loaded.TestFolder);
  EXPECT_EQ(Read(), image);

  // A different folder replaces the whole 256-byte field, padded with blanks.
  SaveSettings(loaded.Record, loaded.StartFolder, "C:\\Other\\");
  EXPECT_EQ(Read().substr(256, 256), std::string("C:\\Other\\") + std::string(247, ' '));
}

}  // namespace
}  // namespace vorna
