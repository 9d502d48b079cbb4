#pragma once
// The main window: built from its control table, run modally, and its
// event handler with one function per command.

#include <windows.h>

#include "app/window_state.h"

namespace vorna {

// Builds the main window and shows it modally with `owner` (or none) as
// owner; returns when the window has ended. Its boxes show `state`'s
// settings record, and every command works on `state`.
void BuildMainWindow(HWND owner, WindowState& state);

// Copies the fourteen limit and range boxes of `mainWindow` into `record`
// by the text-number rule, without any check.
void ReadLimitBoxes(HWND mainWindow, Settings& record);

}  // namespace vorna
