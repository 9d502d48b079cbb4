#pragma once
// Cairo, loaded when the first chart is drawn: most runs of the command
// draw no chart, and loading Cairo with the fifteen libraries it brings
// takes longer than starting the whole rest of the program.

#include <cairo-svg.h>
#include <cairo.h>

namespace vorna {

// Cairo's entry points that the chart files use, under their own names.
struct CairoLibrary {
#define VORNA_CAIRO_ENTRY(name) decltype(&::cairo_##name) name;
#include "chart/cairo_entries_posix.h"
#undef VORNA_CAIRO_ENTRY
};

// The library, loaded on the first call from every thread alike; nullptr
// when it cannot be loaded or lacks an entry point.
const CairoLibrary* Cairo();

}  // namespace vorna
