/*
 * GETMULTIPLEFILES runs an open dialog with a fixed caption, the initial name "*.*", a fixed
 * filter and kMultipleFilesFlags, then hands the answer to JoinMultipleSelection for a count and a
 * text. MultiOpenDialogCore prepares every text the request points to through the buffer helpers
 * and calls GetOpenFileNameA directly rather than through RunDialog. It then gives MultiOpenAnswer
 * the buffer, whether a file was chosen, and nFileOffset. The local buffers must stay alive until
 * the answer is read.
 */
#include "exports/multi_open_dialog_win.h"

#include <commdlg.h>

#include <cstddef>

#include "exports/file_dialogs_win.h"
#include "exports/multiple_selection.h"
#include "io/file_access.h"

namespace vorna {
namespace {

constexpr std::size_t kFileTitleSize = 256;
constexpr int kFileListBox = 20;

constexpr char kCaption[] = "Add file(s)";
constexpr char kInitialName[] = "*.*";
constexpr char kFilter[] =
    "All Files  (*.*)|*.*|Data files  (*.DAT, *.INI)|*.DAT;*.INI|"
    "System files  (*.EXE, *.DLL)|*.EXE;*.DLL|Text files  (*.DIZ, *.TXT)|*.DIZ;*.TXT|";

}  // namespace

int MultiOpenDialogCore(HWND Owner, const std::string& Caption, std::string& FileName,
                        const std::string& Folder, const std::string& Filter,
                        const std::string& DefaultExt, DWORD& DialogFlags) {
  std::string filter = MultiOpenFilterBuffer(Filter);
  std::string folder =
      FixedTextBuffer(Folder.empty() ? CurrentDirectory() : Folder, kMultiOpenTextSize);
  std::string title = FixedTextBuffer(Caption, kMultiOpenTextSize);
  std::string defaultExt = FixedTextBuffer(DefaultExt, kMultiOpenDefaultExtSize);
  std::string buffer = MultiOpenFileBuffer(FileName);
  char fileTitle[kFileTitleSize] = {};

  // The title is passed only for a non-empty caption, while the default extension buffer is always
  // passed.
  OPENFILENAMEA request = ClassicFileRequest(
      Owner, filter.data(), buffer, fileTitle, kFileTitleSize, folder.data(),
      Caption.empty() ? nullptr : title.data(), DialogFlags, defaultExt.data());

  int result = GetOpenFileNameA(&request) ? 1 : 0;
  // nFileOffset is the position in the buffer that the platform set when it returned.
  FileName = MultiOpenAnswer(buffer, result != 0, request.nFileOffset);
  DialogFlags = request.Flags;
  return result;
}

std::int32_t GETMULTIPLEFILES(HWND Owner, const std::string& Folder, std::string& Result) {
  std::string name = kInitialName;
  DWORD flags = kMultipleFilesFlags;
  // A cancelled dialog returns 0 and leaves Result untouched.
  if (MultiOpenDialogCore(Owner, kCaption, name, Folder, kFilter, "", flags) == 0) return 0;
  MultipleSelection selection = JoinMultipleSelection(name);
  // An empty selection also returns 0 without touching Result.
  if (selection.count == 0) return 0;
  // The list box with control id 20 in Owner is cleared only after a non-empty choice, and before
  // Result is set.
  if (Owner != nullptr) SendDlgItemMessageA(Owner, kFileListBox, LB_RESETCONTENT, 0, 0);
  Result = selection.text;
  return selection.count;
}

}  // namespace vorna
