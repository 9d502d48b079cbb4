// The window's settings: the file in the start folder, whose text is a
// Windows folder ending in a backslash.
#include "io/file_access.h"
#include "settings/settings_file.h"

namespace vorna {

LoadedSettings LoadSettings() {
  LoadedSettings loaded;
  loaded.StartFolder = StartFolderOf(CurrentDirectory());
  loaded.Record = ReadSettingsFile(loaded.StartFolder + kSettingsFileName);
  loaded.TestFolder = FolderOfField(loaded.Record.TestFileFolderField);
  loaded.BmpFolder = FolderOfField(loaded.Record.BmpFolderField);
  return loaded;
}

void SaveSettings(const Settings& record, const std::string& startFolder, const std::string& testFolder) {
  Settings saved = record;
  if (FolderOfField(saved.TestFileFolderField) != testFolder) {
    saved.TestFileFolderField = FolderFieldOf(testFolder);
  }
  if (IsReadOnly(startFolder).value_or(false)) return;
  WriteAtOffset(startFolder + kSettingsFileName, 0, SettingsImage(saved));
}

}  // namespace vorna
