/*
 * Sets up a one-time action carried out by a hook library inside the program. The order, a window
 * title, an action and a path, is written into named shared memory, then a CBT hook from that
 * library is set on the program's thread. The hook reads the order there and marks it done, and
 * Done reads that flag back.
 */
#include "tests/e2e/window_close_action_win.h"

#include <cstring>

#include "tests/e2e/scenario_library_win.h"

namespace e2e {

WindowCloseAction::WindowCloseAction(const Program& program, const std::string& title, CloseAction action,
                                     const std::string& path) {
  mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(WindowCloseOrder),
                                kWindowCloseOrderName);
  if (mapping_ == nullptr) throw ScenarioFailure("cannot share the order with the hook");
  order_ = static_cast<WindowCloseOrder*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(WindowCloseOrder)));
  // Each string must leave room for a terminating null, which the memset below supplies.
  if (order_ == nullptr || title.size() >= sizeof(order_->title) || path.size() >= sizeof(order_->path)) {
    throw ScenarioFailure("cannot leave the order for the hook");
  }
  std::memset(order_, 0, sizeof(*order_));
  std::memcpy(order_->title, title.data(), title.size());
  std::memcpy(order_->path, path.data(), path.size());
  order_->action = action;
  const std::string library = DriverFolder() + "vorna_e2e_hook.dll";
  library_ = LoadLibraryA(library.c_str());
  auto procedure = library_ == nullptr
                       ? nullptr
                       : reinterpret_cast<HOOKPROC>(
                             reinterpret_cast<void*>(GetProcAddress(library_, "WindowCloseHook")));
  if (procedure == nullptr) throw ScenarioFailure("cannot load " + library);
  hook_ = SetWindowsHookExA(WH_CBT, procedure, library_, program.ThreadId());
  if (hook_ == nullptr) throw ScenarioFailure("cannot hook the program's thread");
}

WindowCloseAction::~WindowCloseAction() {
  // The hook is removed before its library is freed, and the view is unmapped before its mapping
  // is closed.
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  if (library_ != nullptr) FreeLibrary(library_);
  if (order_ != nullptr) UnmapViewOfFile(order_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
}

bool WindowCloseAction::Done() const { return order_->done != 0; }

}  // namespace e2e
