/*
 * Runs the platform's open and save dialogs. The public routines apply their defaults, and each
 * core builds the buffer the dialog writes into. RunDialog converts the filter, fills a
 * classic-size request through ClassicFileRequest, calls the dialog and reads the name and flags
 * back. The open path reads the name up to the buffer's last NUL and the save path up to its
 * first.
 */
#include "exports/file_dialogs_win.h"

#include <commdlg.h>

#include <cstddef>

#include "base/text_helpers.h"
#include "exports/file_dialog_buffers.h"
#include "io/file_access.h"

namespace vorna {
namespace {

// The request record in its classic form, as older platforms know it:
// 76 bytes on 32-bit Windows, the same fields with wider pointers on x86-64.
constexpr DWORD kClassicRequestSize = offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR);
#ifndef _WIN64
// The request must be 76 bytes on 32-bit builds.
static_assert(kClassicRequestSize == 76, "classic request record");
#endif
// The size of the title buffer, which is passed together with the buffer to the platform.
constexpr std::size_t kFileTitleSize = 260;

using PlatformDialog = BOOL(WINAPI*)(LPOPENFILENAMEA);

// The buffer is taken by value and stays alive until its answer is read, because the request
// points into it.
int RunDialog(PlatformDialog dialog, std::string buffer, HWND Owner, const std::string& Caption,
              std::string& FileName, const std::string& Folder, const std::string& Filter,
              const std::string& DefaultExt, DWORD& DialogFlags, bool readBackFromEnd) {
  std::string platformFilter = PlatformFilter(Filter);
  // An empty folder here falls back to the working directory; blank ones are already handled by
  // ApplyDefaults in the public routines.
  std::string folder = Folder.empty() ? CurrentDirectory() : Folder;
  char fileTitle[kFileTitleSize] = {};

  // An empty caption or default extension is passed as null, so the request carries no title or
  // extension of its own.
  OPENFILENAMEA request = ClassicFileRequest(
      Owner, platformFilter.c_str(), buffer, fileTitle, kFileTitleSize, folder.c_str(),
      Caption.empty() ? nullptr : Caption.c_str(), DialogFlags,
      DefaultExt.empty() ? nullptr : DefaultExt.c_str());

  int result = dialog(&request) ? 1 : 0;
  // The name is read back even when the dialog was cancelled, from whatever the buffer holds at
  // that point.
  FileName = readBackFromEnd ? OpenAnswer(buffer) : SaveAnswer(buffer);
  // The caller receives the flags as the platform left them in the request.
  DialogFlags = request.Flags;
  return result;
}

// Steps shared by the four routines: defaults written back to the caller.
void ApplyDefaults(std::string& Filter, std::string& Folder) {
  if (TrimBlanks(Folder).empty()) Folder = CurrentDirectory();
  // The default is appended rather than assigned, so a filter of two blanks becomes "  All Files
  // (*.*)|*.*".
  if (TrimBlanks(Filter).empty()) Filter += "All Files (*.*)|*.*";
}

std::string ShowSaveWith(HWND Owner, std::string& Filter, std::string& FileName,
                         const std::string& Caption, std::string& Folder, DWORD flags) {
  ApplyDefaults(Filter, Folder);
  int result = SaveDialogCore(Owner, Caption, FileName, Folder, Filter, "", flags);
  // A cancelled dialog returns empty text even though FileName was updated.
  return result != 0 ? FileName : std::string();
}

}  // namespace

OPENFILENAMEA ClassicFileRequest(HWND owner, const char* filter, std::string& fileBuffer,
                                 char* fileTitle, DWORD fileTitleSize, const char* folder,
                                 const char* title, DWORD flags, const char* defaultExt) {
  OPENFILENAMEA request{};
  // The classic size leaves every field after lpTemplateName out of the record.
  request.lStructSize = kClassicRequestSize;
  request.hwndOwner = owner;
  request.lpstrFilter = filter;
  // The filter index is 1-based, so the first filter is selected.
  request.nFilterIndex = 1;
  // The request points into fileBuffer's storage, so that buffer must not be resized or destroyed
  // before the dialog returns.
  request.lpstrFile = fileBuffer.data();
  request.nMaxFile = static_cast<DWORD>(fileBuffer.size());
  request.lpstrFileTitle = fileTitle;
  request.nMaxFileTitle = fileTitleSize;
  request.lpstrInitialDir = folder;
  request.lpstrTitle = title;
  request.Flags = flags;
  request.lpstrDefExt = defaultExt;
  return request;
}

int OpenDialogCore(HWND Owner, const std::string& Caption, std::string& FileName,
                   const std::string& Folder, const std::string& Filter,
                   const std::string& DefaultExt, DWORD& DialogFlags) {
  return RunDialog(GetOpenFileNameA, OpenFileBuffer(FileName), Owner, Caption, FileName, Folder,
                   Filter, DefaultExt, DialogFlags, true);
}

int SaveDialogCore(HWND Owner, const std::string& Caption, std::string& FileName,
                   const std::string& Folder, const std::string& Filter,
                   const std::string& DefaultExt, DWORD& DialogFlags) {
  return RunDialog(GetSaveFileNameA, SaveFileBuffer(FileName), Owner, Caption, FileName, Folder,
                   Filter, DefaultExt, DialogFlags, false);
}

std::string SHOWOPEN(HWND Owner, std::string& Filter, const std::string& Caption,
                     std::string& Folder) {
  ApplyDefaults(Filter, Folder);
  std::string fileName;
  DWORD flags = FileDialogFlags;
  // The open dialog's default extension is "TXT".
  int result = OpenDialogCore(Owner, Caption, fileName, Folder, Filter, "TXT", flags);
  return result != 0 ? fileName : std::string();
}

std::string SHOWSAVE(HWND Owner, std::string& Filter, const std::string& Caption,
                     std::string& Folder) {
  std::string fileName;
  // SHOWSAVE starts with no suggested name.
  return ShowSaveWith(Owner, Filter, fileName, Caption, Folder, FileDialogFlags);
}

std::string SHOWSAVEA(HWND Owner, std::string& Filter, std::string& FileName,
                      const std::string& Caption, std::string& Folder) {
  return ShowSaveWith(Owner, Filter, FileName, Caption, Folder, FileDialogFlags);
}

std::string SHOWSAVEB(HWND Owner, std::string& Filter, const std::string& Caption,
                      std::string& Folder) {
  std::string fileName;
  // These flags leave out OFN_OVERWRITEPROMPT.
  return ShowSaveWith(Owner, Filter, fileName, Caption, Folder, kSaveWithoutPromptFlags);
}

}  // namespace vorna
