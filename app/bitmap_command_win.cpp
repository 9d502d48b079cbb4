// BMP: the chart area's picture saved as a bitmap file.
#include "app/main_window_commands_win.h"
#include "base/path_helpers.h"
#include "base/text_helpers.h"
#include "chart/bitmap_file.h"
#include "chart/chart_bitmap_win.h"
#include "exports/file_dialogs_win.h"
#include "io/file_access.h"
#include "settings/settings_record.h"

namespace vorna {

void SaveChartBitmap(WindowState& state) {
  std::string filter = "BMP Files (*.BMP)|*.BMP";
  std::string fileName = TrimBlanks(state.TestName);  // a copy: the test name itself stays
  // An empty result ends the command before any folder or setting changes.
  std::string chosen = SHOWSAVEA(nullptr, filter, fileName, "Save BMP File", state.LastBmpFolder);
  if (chosen.empty()) return;

  // The folder is kept even when no file is written below, so the next save dialog starts there.
  state.LastBmpFolder = FolderOfPath(chosen);
  state.SettingsRecord.BmpFolderField = FolderFieldOf(state.LastBmpFolder);
  // Case does not matter: "run7.bmp" keeps its name, while "run7" becomes "run7.BMP".
  if (UpperCase(chosen).find(".BMP") == std::string::npos) chosen += ".BMP";

  const ChartBitmap& chart = MainChartBitmap();
  if (!state.ChartDrawn || !chart.valid()) return;
  // Finishes any batched GDI drawing, so the bits read below hold the whole chart.
  GdiFlush();
  WriteWholeFile(chosen, BitmapFileBytes(chart.width(), chart.height(), chart.bits()));
}

}  // namespace vorna
