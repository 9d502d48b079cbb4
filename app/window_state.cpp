/*
 * Builds the run's WindowState from the loaded settings, and writes its record back together with
 * the start and test folders.
 */
#include "app/window_state.h"

#include <utility>

#include "settings/settings_file.h"

namespace vorna {

WindowState LoadWindowState() {
  LoadedSettings loaded = LoadSettings();
  WindowState state;
  state.SettingsRecord = loaded.Record;
  state.StartFolder = std::move(loaded.StartFolder);
  state.LastTestFolder = std::move(loaded.TestFolder);
  state.LastBmpFolder = std::move(loaded.BmpFolder);
  return state;
}

void SaveWindowSettings(const WindowState& state) {
  // The bitmap folder is not passed here: it reaches the file only through the record's
  // BmpFolderField, which the BMP command sets.
  SaveSettings(state.SettingsRecord, state.StartFolder, state.LastTestFolder);
}

}  // namespace vorna
