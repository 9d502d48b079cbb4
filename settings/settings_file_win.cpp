// The window's settings: the file in the start folder, whose text is a
// Windows folder ending in a backslash.
#include "io/file_access.h"
#include "settings/settings_file.h"

namespace vorna {

Settings SettingsRecord;
std::string StartFolder;
std::string LastTestFolder;
std::string LastBmpFolder;

void LoadSettings() {
  StartFolder = StartFolderOf(CurrentDirectory());
  SettingsRecord = ReadSettingsFile(StartFolder + kSettingsFileName);
  LastTestFolder = FolderOfField(SettingsRecord.TestFileFolderField);
  LastBmpFolder = FolderOfField(SettingsRecord.BmpFolderField);
}

void SaveSettings() {
  // A field that already reads back as LastTestFolder keeps its exact bytes,
  // so a file the program did not write survives a save unchanged.
  if (FolderOfField(SettingsRecord.TestFileFolderField) != LastTestFolder) {
    SettingsRecord.TestFileFolderField = FolderFieldOf(LastTestFolder);
  }
  if (IsReadOnly(StartFolder).value_or(false)) return;
  WriteAtOffset(StartFolder + kSettingsFileName, 0, SettingsImage(SettingsRecord));
}

}  // namespace vorna
