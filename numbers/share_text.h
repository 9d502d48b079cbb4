#pragma once
// Shares of counts in percent, as every front end writes them.

#include <cstdint>
#include <string>

namespace vorna {

// 100 * count / total, formed in long double (exact for every 64-bit
// count); 0 when total is 0.
long double Share(std::int64_t count, std::int64_t total);

// A count's share of all values in percent, as the chart writes it: one
// decimal ("97.5"); no values at all give "0.0".
std::string ShareText(std::int64_t count, std::int64_t total);

}  // namespace vorna
