// Display Chan Out of Spec: the out-of-specification list in Notepad.
#include "app/loaded_test.h"
#include "app/main_window_commands_win.h"
#include "exports/notepad_win.h"
#include "io/file_access.h"
#include "settings/settings_file.h"

namespace vorna {

void ShowOutOfSpecReport() {
  const std::string path = LastTestFolder + "tmp.txt";
  // A folder that cannot take the file still hands the path to Notepad.
  WriteWholeFile(path, OutOfSpecReport + "\r\n");
  ShellToNotepad(path);
}

}  // namespace vorna
