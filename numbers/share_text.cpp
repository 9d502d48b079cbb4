/*
 * Percent shares of counts, formed in long double and written through the one-decimal chart mask.
 */
#include "numbers/share_text.h"

#include "numbers/number_text.h"

namespace vorna {

long double Share(std::int64_t count, std::int64_t total) {
  if (total == 0) return 0.0L;
  return 100.0L * static_cast<long double>(count) / static_cast<long double>(total);
}

// One decimal is the "0.0" mask, so a zero total, whose share is 0, reads "0.0".
std::string ShareText(std::int64_t count, std::int64_t total) { return FormatMasked(Share(count, total), 1); }

}  // namespace vorna
