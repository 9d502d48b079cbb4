/*
 * Shows the folder browser and returns the chosen folder's path. BrowseForFolder sets up COM for
 * the call and fills the request with kBrowseFlags and BrowseFolderCallback, passing the starting
 * folder's text as the callback's data. The callback preselects that folder when the browser is
 * initialised. On every selection change it asks IsSelectableFolder whether OK may stay enabled.
 */
#include "exports/folder_browser_win.h"

#include <objbase.h>
#include <shlobj.h>

#include "exports/folder_selection.h"

namespace vorna {
namespace {

// The new dialog style needs COM on this thread; a thread that already
// has it keeps its own.
class ComForThisCall {
 public:
  // CoInitialize also reports success (S_FALSE) on a thread that already has COM, and that call
  // too must be balanced by CoUninitialize.
  ComForThisCall() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~ComForThisCall() {
    if (initialised_) CoUninitialize();
  }
  ComForThisCall(const ComForThisCall&) = delete;
  ComForThisCall& operator=(const ComForThisCall&) = delete;

 private:
  bool initialised_;
};

void OnSelectionChanged(HWND browser, LPCITEMIDLIST item) {
  char path[MAX_PATH] = {};
  // A null item, or one with no file-system path, counts as not selectable.
  bool known = item != nullptr && SHGetPathFromIDListA(item, path);
  DWORD attributes = known ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
  if (!known || !IsSelectableFolder(path, attributes)) {
    // An lParam of 0 disables the OK button.
    SendMessageA(browser, BFFM_ENABLEOK, 0, 0);
    MessageBeep(MB_OK);
  }
}

}  // namespace

int CALLBACK BrowseFolderCallback(HWND browser, UINT message, LPARAM parameter, LPARAM data) {
  switch (message) {
    case BFFM_INITIALIZED:
      // A wParam of TRUE means that data is a path text rather than an item list.
      SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
      SetForegroundWindow(browser);
      ShowWindow(browser, SW_RESTORE);
      break;
    case BFFM_SELCHANGED:
      OnSelectionChanged(browser, reinterpret_cast<LPCITEMIDLIST>(parameter));
      break;
  }
  return 0;
}

std::string BrowseForFolder(const HWND& Owner, const std::string& Prompt,
                            const std::string& Folder) {
  // COM stays initialised until the function returns, which covers both the browser and the
  // freeing of the item.
  ComForThisCall com;
  char displayName[MAX_PATH] = {};  // the platform may write the choice's name here
  BROWSEINFOA request{};
  request.hwndOwner = Owner;
  request.pszDisplayName = displayName;
  request.lpszTitle = Prompt.c_str();
  request.ulFlags = kBrowseFlags;
  request.lpfn = BrowseFolderCallback;
  // The browser reads this pointer during the call, so Folder must outlive it; it does, because it
  // is the caller's reference.
  request.lParam = reinterpret_cast<LPARAM>(Folder.c_str());

  LPITEMIDLIST item = SHBrowseForFolderA(&request);
  if (item == nullptr) return {};
  char path[MAX_PATH] = {};
  bool converted = SHGetPathFromIDListA(item, path);
  // The item list comes from the shell's COM allocator, so it is freed with CoTaskMemFree.
  CoTaskMemFree(item);  // freed whether or not it had a path
  return converted ? std::string(path) : std::string();
}

}  // namespace vorna
