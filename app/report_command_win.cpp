// Display Chan Out of Spec: the out-of-specification list in Notepad.
#include "app/main_window_commands_win.h"
#include "exports/notepad_win.h"
#include "io/file_access.h"

namespace vorna {

void ShowOutOfSpecReport(const WindowState& state) {
  const std::string path = state.LastTestFolder + "tmp.txt";
  // A folder that cannot take the file still hands the path to Notepad.
  WriteWholeFile(path, state.OutOfSpecReport + "\r\n");
  ShellToNotepad(path);
}

}  // namespace vorna
