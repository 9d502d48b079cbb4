#pragma once
// The name of the machine the program runs on.

#include <string>

namespace vorna {

// The machine's host name (its computer name on Windows), or empty text
// when the system gives none.
std::string MachineName();

}  // namespace vorna
