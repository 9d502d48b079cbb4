#pragma once
// The settings file "VORNAanalyser.def", and the window's settings read from
// and saved to the one in the folder that was current at start-up.

#include <string>

#include "settings/settings_record.h"

namespace vorna {

inline constexpr const char* kSettingsFileName = "VORNAanalyser.def";

// The start folder for a working directory: one backslash appended, then
// every doubled backslash replaced by a single one.
std::string StartFolderOf(const std::string& workingDirectory);

// The settings in the file at `path`: the defaults when no ordinary file of
// that name exists (hidden and system files count as absent), else its
// first 952 bytes as they are (a short file filled with zero bytes, no
// default replacing any value; a file that cannot be read gives all zeros).
// Reads no more than 952 bytes, whatever the file's size.
Settings ReadSettingsFile(const std::string& path);

// The window's settings, in the Windows build only (settings_file_win.cpp):
// the settings file's path is the start folder's text, a Windows folder
// ending in a backslash, followed by the file's name. The window keeps what
// LoadSettings gives and hands it back to SaveSettings; nothing here holds
// state between the two.

struct LoadedSettings {
  Settings Record;
  // The working directory at start-up with one trailing backslash.
  std::string StartFolder;
  // Folders of the last test file opened and the last bitmap saved, as the
  // record's folder fields read back (FolderOfField).
  std::string TestFolder;
  std::string BmpFolder;
};

// Fixes the start folder and reads the record from the settings file, or
// takes the defaults when there is none (see ReadSettingsFile). Never
// reports anything.
LoadedSettings LoadSettings();

// Writes `record` as the 952 bytes at the start of the settings file in
// `startFolder`, creating it when absent and never truncating it, with its
// test-folder field made to read back as `testFolder` (a field that already
// does is written with its exact bytes, so a file the program did not write
// survives a save unchanged). Skips the write when the start folder is
// read-only. Never reports anything.
void SaveSettings(const Settings& record, const std::string& startFolder, const std::string& testFolder);

}  // namespace vorna
