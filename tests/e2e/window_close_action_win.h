#pragma once
// Acts on a file at the instant one of the program's windows closes, on the
// program's own thread (through a hook library loaded into it): for a file
// chosen in the open dialog, that is after the dialog has checked that the
// file exists and before the program reads it.

#include <windows.h>

#include <string>

#include "tests/e2e/hook/window_close_order.h"

namespace e2e {

class Program;

class WindowCloseAction {
 public:
  // Hooks the program's thread and leaves the order: when its top-level
  // window titled `title` closes, do `action` to `path`, once.
  WindowCloseAction(const Program& program, const std::string& title, CloseAction action,
                    const std::string& path);
  ~WindowCloseAction();  // unhooks
  WindowCloseAction(const WindowCloseAction&) = delete;
  WindowCloseAction& operator=(const WindowCloseAction&) = delete;

  // True once the hook has carried the order out.
  bool Done() const;

 private:
  HANDLE mapping_ = nullptr;
  WindowCloseOrder* order_ = nullptr;
  HMODULE library_ = nullptr;
  HHOOK hook_ = nullptr;
};

}  // namespace e2e
