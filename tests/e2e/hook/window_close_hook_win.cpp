// A hook the end-to-end driver installs on the program's thread: when a
// top-level window of the program is being destroyed, it carries out the
// driver's order (see window_close_order.h) on that very thread, so the
// order takes effect after the window has done its work and before the
// program's next step. Built as a library of its own, loaded by the program.
#include <windows.h>

#include <cstring>

#include "tests/e2e/hook/window_close_order.h"

namespace {

void CarryOut(e2e::WindowCloseOrder& order) {
  DeleteFileA(order.path);
  if (order.action == e2e::CloseAction::ReplaceByFolder) CreateDirectoryA(order.path, nullptr);
  order.action = e2e::CloseAction::None;
  order.done = 1;
}

void OnWindowDestroyed(HWND window) {
  if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0) return;
  HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, e2e::kWindowCloseOrderName);
  if (mapping == nullptr) return;
  auto* order = static_cast<e2e::WindowCloseOrder*>(
      MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(e2e::WindowCloseOrder)));
  if (order != nullptr) {
    char title[sizeof(order->title)] = {};
    GetWindowTextA(window, title, sizeof(title));
    if (order->action != e2e::CloseAction::None && std::strcmp(title, order->title) == 0) CarryOut(*order);
    UnmapViewOfFile(order);
  }
  CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK WindowCloseHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) OnWindowDestroyed(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
