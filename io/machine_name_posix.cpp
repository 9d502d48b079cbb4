/*
 * The host name from gethostname, or empty text when that call fails.
 */
#include "io/machine_name.h"

#include <unistd.h>

namespace vorna {

std::string MachineName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace vorna
