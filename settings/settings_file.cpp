/*
 * Forms the start folder from the working directory and reads the settings record, taking the
 * defaults when no ordinary file exists.
 */
#include "settings/settings_file.h"

#include "base/text_helpers.h"
#include "io/file_access.h"

namespace vorna {

std::string StartFolderOf(const std::string& workingDirectory) {
  return ReplaceAll(workingDirectory + "\\", "\\\\", "\\");
}

Settings ReadSettingsFile(const std::string& path) {
  if (!IsOrdinaryFile(path)) return DefaultSettings();
  return SettingsFromImage(ReadFileStart(path, kSettingsImageSize));
}

}  // namespace vorna
