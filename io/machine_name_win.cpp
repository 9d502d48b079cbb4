#include "io/machine_name.h"

#include <windows.h>

namespace vorna {

std::string MachineName() {
  // The host name as the network knows it, in its own case (as gethostname
  // gives it elsewhere); the upper-case NetBIOS name where there is none.
  char name[256] = {};
  DWORD size = sizeof name;
  if (GetComputerNameExA(ComputerNameDnsHostname, name, &size) && size > 0) return std::string(name, size);
  size = sizeof name;
  if (!GetComputerNameA(name, &size)) return {};
  return std::string(name, size);
}

}  // namespace vorna
