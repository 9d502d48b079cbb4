#pragma once
// What the main window keeps from command to command: the settings record
// its boxes and the settings dialog edit, the folders its dialogs start in,
// and what the last Open left behind. One instance lives for the whole run;
// the process entry makes it and hands it to the main window, which passes
// it to each command. The chart's picture and drawing state are not here:
// they are GDI objects that live with the chart control (MainChartBitmap,
// MainChartArea).

#include <string>

#include "settings/settings_record.h"

namespace vorna {

struct WindowState {
  // The record End and the settings dialog's OK save.
  Settings SettingsRecord;
  // The working directory at start-up with one trailing backslash: the
  // settings file lives there whatever folder the dialogs move to.
  std::string StartFolder;
  // Folders of the last test file opened and the last bitmap saved: where
  // the open and save dialogs start.
  std::string LastTestFolder;
  std::string LastBmpFolder;

  // Full path of the report analysed last (its ".TXT" copy after a
  // line-ending conversion).
  std::string TestFileName;
  // Test name of the report loaded last; the suggested bitmap file name.
  std::string TestName;
  // The out-of-specification list of the last completed analysis.
  std::string OutOfSpecReport;
  // Set once a chart has been drawn; the bitmap command writes nothing before.
  bool ChartDrawn = false;
};

// The state at start-up: the settings file in the working directory (or the
// defaults), no report loaded, no chart drawn.
WindowState LoadWindowState();

// Saves the settings record to the settings file in the start folder, its
// test-folder field following LastTestFolder.
void SaveWindowSettings(const WindowState& state);

}  // namespace vorna
