#include "chart/cairo_library_posix.h"

#include <dlfcn.h>

namespace vorna {
namespace {

// The library as the system's package installs it (its run-time name).
constexpr const char* kCairoFileName = "libcairo.so.2";

CairoLibrary* Load() {
  // Kept loaded for the rest of the run, like a library linked at start.
  void* const handle = dlopen(kCairoFileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static CairoLibrary library;
  bool complete = true;
#define VORNA_CAIRO_ENTRY(name)                                                         \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "cairo_" #name)); \
  complete = complete && library.name != nullptr;
#include "chart/cairo_entries_posix.h"
#undef VORNA_CAIRO_ENTRY
  return complete ? &library : nullptr;
}

}  // namespace

const CairoLibrary* Cairo() {
  static const CairoLibrary* const library = Load();
  return library;
}

}  // namespace vorna
