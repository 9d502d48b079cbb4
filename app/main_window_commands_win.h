#pragma once
// The commands of the main window's buttons, one function each; `window`
// is the main window, `state` what it keeps from command to command.

#include <windows.h>

#include "app/window_state.h"

namespace vorna {

// Open (1001): choose a report, analyse it and draw its chart.
void OpenTest(HWND window, WindowState& state);
// BMP (1004): save the chart as a 24-bit bitmap file.
void SaveChartBitmap(WindowState& state);
// Print (1005): print the chart on one landscape page.
void PrintChart();
// Display Chan Out of Spec (1103): "tmp.txt" in the test folder, in Notepad.
void ShowOutOfSpecReport(const WindowState& state);

}  // namespace vorna
