/*
 * Drives a running copy of the program from outside through Win32 calls: it starts the executable
 * in a work folder, finds its windows by process and title, sends or posts messages to its
 * controls, reads the screen and waits with time-outs. Program holds the process handles and the
 * main window, and every control call goes through ControlOf on that window. Sync, a sent WM_NULL,
 * follows each closed dialog or message box so that the command behind it has run. Failures become
 * ScenarioFailure, and scenarios register themselves in a static list before main runs.
 */
#include "tests/e2e/scenario_library_win.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

// A function-local static, so registrations made by static objects in other files find the list
// already built, whatever order those files are initialised in.
std::vector<std::pair<std::string, ScenarioFunction>>& Registry() {
  static std::vector<std::pair<std::string, ScenarioFunction>> registry;
  return registry;
}

struct WindowSearch {
  DWORD processId;
  std::string title;
  HWND found;
};

// EnumWindows callback: skips windows of other processes, hidden ones and any whose text is not
// exactly the title; returning FALSE stops the walk at the first match, which is left in
// search->found.
BOOL CALLBACK MatchTopLevelWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  if (WindowTextOf(window) != search->title) return TRUE;
  search->found = window;
  return FALSE;
}

// Wide throughout, so that names outside the ANSI code page go too.
void RemoveTree(const std::wstring& folder) {
  // `folder` must end in a backslash, since both the search pattern and each child path are made
  // by appending to it.
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + name;
      // Clearing read-only and hidden attributes first lets DeleteFileW and RemoveDirectoryW
      // remove such entries.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  // The folder itself goes last, once its contents are gone; the result of every removal is
  // ignored.
  SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(folder.c_str());
}

void RemoveTree(const std::string& folder) {
  // With -1 the count includes the terminating null, which the resize below drops; a failed
  // conversion gives 0, so the one-null buffer resizes to an empty string.
  const int length = MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  RemoveTree(wide);
}

}  // namespace

ScenarioRegistration::ScenarioRegistration(const char* name, ScenarioFunction function) {
  Registry().emplace_back(name, function);
}

const std::vector<std::pair<std::string, ScenarioFunction>>& Scenarios() { return Registry(); }

// Flushes each passed check at once, so the log shows how far a scenario got before a later throw
// or a crash.
void Check(bool condition, const std::string& what) {
  if (!condition) throw ScenarioFailure("FAILED: " + what);
  std::printf("  ok: %s\n", what.c_str());
  std::fflush(stdout);
}

void CheckEqual(const std::string& actual, const std::string& expected, const std::string& what) {
  if (actual != expected) {
    throw ScenarioFailure("FAILED: " + what + ": got \"" + actual + "\", expected \"" + expected +
                          "\"");
  }
  std::printf("  ok: %s (\"%s\")\n", what.c_str(), actual.c_str());
  std::fflush(stdout);
}

// The condition is tested before the clock in every round, so it is tried at least once even with
// a time-out of 0; the unsigned tick difference stays right across the wrap of GetTickCount.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(25);
  }
}

std::string DriverFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  // Keeps the path through its last backslash; a path with none gives npos + 1 = 0 and so an empty
  // string.
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

WorkFolder::WorkFolder(const std::string& name) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  // The process ID keeps concurrent drivers apart; a folder left under the same name is removed
  // before it is created afresh.
  path_ = std::string(temporary) + "vorna-e2e-" + name + "-" + std::to_string(GetCurrentProcessId()) +
          "\\";
  RemoveTree(path_);
  if (!CreateDirectoryA(path_.c_str(), nullptr)) {
    throw ScenarioFailure("cannot create work folder " + path_);
  }
}

WorkFolder::~WorkFolder() { RemoveTree(path_); }

Program::Program(const std::string& workingFolder, const std::string& arguments) {
  std::string executable = DriverFolder() + "VORNAanalyser.exe";
  // The quotes keep spaces in the path together; CreateProcessA takes the command line as a
  // writable buffer, hence data() on a non-const string.
  std::string commandLine = "\"" + executable + "\"" + (arguments.empty() ? "" : " " + arguments);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  if (!CreateProcessA(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workingFolder.c_str(), &startup, &process_)) {
    throw ScenarioFailure("cannot start " + executable);
  }
  window_ = WaitForWindow("VORNA Test Analyser", 60000);
}

Program::~Program() {
  // VORNA_E2E_HOLD keeps a failed program on screen for a look (milliseconds).
  if (const char* hold = std::getenv("VORNA_E2E_HOLD")) Sleep(static_cast<DWORD>(std::atoi(hold)));
  if (process_.hProcess != nullptr) {
    // Only a process still running is killed, with exit code 1, and it is given 10 s to end before
    // both handles are closed.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
}

HWND Program::FindWindowTitled(const std::string& title) const {
  WindowSearch search{process_.dwProcessId, title, nullptr};
  EnumWindows(MatchTopLevelWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Program::WaitForWindow(const std::string& title, DWORD timeoutMs) const {
  HWND found = nullptr;
  // The lambda stores each poll's result in `found`, so the window returned is the one the
  // successful poll saw.
  if (!WaitFor([&] { return (found = FindWindowTitled(title)) != nullptr; }, timeoutMs)) {
    throw ScenarioFailure("no window \"" + title + "\" appeared");
  }
  return found;
}

bool Program::HasNoWindow(const std::string& title) const {
  return FindWindowTitled(title) == nullptr;
}

void Program::WaitForWindowGone(const std::string& title, DWORD timeoutMs) const {
  if (!WaitFor([&] { return HasNoWindow(title); }, timeoutMs)) {
    throw ScenarioFailure("window \"" + title + "\" did not close");
  }
}

void Program::Sync() const {
  DWORD_PTR result = 0;
  // The reply and a time-out after 60 s are both ignored: Sync only delays, it never throws.
  SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
}

bool Program::Answers(DWORD timeoutMs) const {
  DWORD_PTR result = 0;
  // A process that has ended fails the first test at once, without a message sent to a window that
  // may be gone.
  return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT &&
         SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

HWND Program::FileNameBox(HWND dialog) {
  HWND box = GetDlgItem(dialog, 0x480);  // edt1
  // Whichever of the two controls the dialog has is used, the first one taking precedence.
  if (box == nullptr) box = GetDlgItem(dialog, 0x47C);  // cmb13
  if (box == nullptr) throw ScenarioFailure("the file dialog has no file name box");
  return box;
}

void Program::ChooseInFileDialog(const std::string& title, const std::string& path) const {
  HWND dialog = WaitForWindow(title);
  DWORD_PTR result = 0;
  SendMessageTimeoutA(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                      SMTO_ABORTIFHUNG, 5000, &result);
  // OK is posted rather than sent, so this thread does not block while the program handles the
  // choice; the text before it is sent with SMTO_ABORTIFHUNG, costing at most 5 s on a hung
  // dialog.
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  WaitForWindowGone(title);
  // After the dialog has gone, Sync lets the program finish the command the dialog belonged to
  // before the scenario looks at the window.
  Sync();
}

void Program::CancelFileDialog(const std::string& title) const {
  HWND dialog = WaitForWindow(title);
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  WaitForWindowGone(title);
  Sync();
}

namespace {

struct MessageBoxSearch {
  DWORD processId;
  HWND mainWindow;
  HWND found;
};

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<MessageBoxSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || window == search->mainWindow || !IsWindowVisible(window)) {
    return TRUE;
  }
  char className[64] = {};
  GetClassNameA(window, className, sizeof(className));
  // A message box here is a visible window of the process, other than the main window, of class
  // #32770 that has control 0xFFFF, the one MessageText reads.
  if (std::string(className) != "#32770" || GetDlgItem(window, 0xFFFF) == nullptr) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

HWND Program::FindMessageBox() const {
  MessageBoxSearch search{process_.dwProcessId, window_, nullptr};
  EnumWindows(MatchMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Program::WaitForMessageBox(DWORD timeoutMs) const {
  HWND box = nullptr;
  if (!WaitFor([&] { return (box = FindMessageBox()) != nullptr; }, timeoutMs)) {
    throw ScenarioFailure("no message box appeared");
  }
  return box;
}

bool Program::HasNoMessageBox() const { return FindMessageBox() == nullptr; }

std::string Program::MessageText(HWND box) { return ControlText(box, 0xFFFF); }

void Program::CloseMessageBox(HWND box) const {
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  // Done when the box is destroyed or merely hidden; Sync then waits for the program to run on
  // past it.
  if (!WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); })) {
    throw ScenarioFailure("the message box did not close");
  }
  Sync();
}

std::vector<std::uint32_t> Program::ChartPixels(int* width, int* height) const {
  // Sync first, so the chart has been painted before the screen is read.
  Sync();
  HWND chart = Control(kChartArea);
  RECT client{};
  GetClientRect(chart, &client);
  const int w = client.right, h = client.bottom;
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  // Read from the screen itself: under Wine a window DC of another process
  // does not show what that process painted.
  POINT origin{0, 0};
  // The copy takes whatever the screen shows at the chart's place, so the chart must be uncovered.
  ClientToScreen(chart, &origin);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // A negative height makes the bitmap top-down, so pixel (x, y) sits at index y * w + x, as in
  // `pixels`.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
  // Makes sure BitBlt has written the DIB bits before they are read.
  GdiFlush();
  const auto* source = static_cast<const std::uint32_t*>(bits);
  // A 32-bit BI_RGB pixel read as a little-endian uint32 is 0xXXRRGGBB; the mask clears the top
  // byte, so pure green compares as 0x0000FF00.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0x00FFFFFF;
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

std::size_t CountColour(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
  return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

std::string CopySample(const std::string& sample, const WorkFolder& folder, const std::string& as) {
  // Samples lie two folders above the driver; an empty `as` keeps the sample's own name, and an
  // existing target is overwritten.
  std::string source = DriverFolder() + "..\\..\\samples\\" + sample;
  std::string target = folder.File(as.empty() ? sample : as);
  if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
    throw ScenarioFailure("cannot copy sample " + source);
  }
  return target;
}

std::string CheckFolder() {
  const char* unixFolder = std::getenv("VORNA_CHECK_FOLDER");
  if (unixFolder == nullptr || *unixFolder == '\0') return {};
  // Turns the Unix path into one on Wine's Z: drive: /tmp/check becomes Z:\tmp\check\.
  std::string folder = std::string("Z:") + unixFolder;
  for (char& c : folder) {
    if (c == '/') c = '\\';
  }
  return folder + "\\";
}

HWND Program::Control(int id) const { return ControlOf(window_, id); }

void Program::Click(int id) const { ClickControl(window_, id); }

std::string Program::Text(int id) const { return ControlText(window_, id); }

void Program::SetText(int id, const std::string& text) const {
  SetControlText(window_, id, text);
}

HWND ControlOf(HWND window, int id) {
  HWND control = GetDlgItem(window, id);
  // Every control lookup ends here, so a missing control throws with its number instead of
  // yielding a null window.
  if (control == nullptr) throw ScenarioFailure("no control " + std::to_string(id));
  return control;
}

std::string ControlText(HWND window, int id) { return WindowTextOf(ControlOf(window, id)); }

void SetControlText(HWND window, int id, const std::string& text) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(ControlOf(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_ABORTIFHUNG, 5000, &result);
}

void ClickControl(HWND window, int id) { PostMessageA(ControlOf(window, id), BM_CLICK, 0, 0); }

bool Program::IsVisible(int id) const {
  // Reads the control's own WS_VISIBLE style, so a control counts as visible even when its parent
  // is hidden.
  return (GetWindowLongA(Control(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string Program::Title() const { return WindowTextOf(window_); }

void Program::PostSystemClose() const { PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0); }

bool Program::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  // False on a time-out or a failed wait; `exitCode` is written only when the process has ended.
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  GetExitCodeProcess(process_.hProcess, exitCode);
  return true;
}

std::string WindowTextOf(HWND window) {
  char buffer[4096] = {};
  DWORD_PTR copied = 0;
  // The reply is the count of characters copied; longer text is cut to fit the buffer, and a
  // window not answering within 5 s gives an empty string.
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, 5000, &copied)) {
    return {};
  }
  return std::string(buffer, copied);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened leaves the stream failed, so both iterators are at the end and
  // the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checking the stream after the write catches both a failed open and a failed write.
  if (!out) throw ScenarioFailure("cannot write " + path);
}

}  // namespace e2e
