/*
 * Recognises server locations by their postgres scheme and masks their passwords for display. Both
 * a password in the user part before the authority's @ and any password= parameter are masked. Any
 * other location is shown unchanged.
 */
#include "history/history_location.h"

namespace vorna {

bool IsServerLocation(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::string ShownLocation(const std::string& location) {
  if (!IsServerLocation(location)) return location;
  // postgresql://[user[:password]@][host][:port][/dbname][?param=value&...]
  std::string shown = location;
  const std::size_t authority = shown.find("://") + 3;
  const std::size_t end = shown.find_first_of("/?", authority);
  // The last @ before the path or query ends the user part, so an @ inside a password stays within
  // it.
  const std::size_t at = shown.rfind('@', end == std::string::npos ? std::string::npos : end);
  if (at != std::string::npos && at >= authority) {
    const std::size_t colon = shown.find(':', authority);
    if (colon != std::string::npos && colon < at) shown.replace(colon + 1, at - colon - 1, "****");
  }
  // A password given as a parameter.
  for (std::size_t key = shown.find("password=", authority); key != std::string::npos;
       key = shown.find("password=", key + 1)) {
    // Only a whole key counts, one right after ? or &; in ?xpassword=1 nothing is masked.
    if (shown[key - 1] != '?' && shown[key - 1] != '&') continue;
    const std::size_t value = key + 9;
    const std::size_t valueEnd = shown.find('&', value);
    shown.replace(value, (valueEnd == std::string::npos ? shown.size() : valueEnd) - value, "****");
  }
  return shown;
}

}  // namespace vorna
