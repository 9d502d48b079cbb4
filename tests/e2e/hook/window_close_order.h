#pragma once
// The order the end-to-end driver leaves for its hook inside the program:
// when the program's top-level window titled `title` closes, do `action` to
// the file at `path`, once. Shared through a named file mapping, so the
// hook needs nothing else from the driver.

#include <cstdint>

namespace e2e {

inline constexpr const char* kWindowCloseOrderName = "vorna-e2e-window-close-order";

enum class CloseAction : std::int32_t {
  None = 0,
  DeleteFile = 1,       // the file is gone
  ReplaceByFolder = 2,  // the file is gone and a folder of its name stands there
};

struct WindowCloseOrder {
  char title[128];
  char path[1024];
  CloseAction action;
  std::int32_t done;  // set by the hook once it has acted
};

}  // namespace e2e
