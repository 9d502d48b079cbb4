#pragma once
// A digest's bytes as the text the history stores.

#include <cstddef>
#include <string>

namespace vorna {

// `size` bytes as two lower-case hexadecimal digits each.
std::string DigestText(const unsigned char* digest, std::size_t size);

}  // namespace vorna
