#pragma once
// The name of the machine the program runs on.

#include <string>

namespace vorna {

// The machine's host name (on Windows its DNS host name, else its
// computer name), or empty text when the system gives none.
std::string MachineName();

}  // namespace vorna
