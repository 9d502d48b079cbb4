/*
 * Decides, from a path and its attributes, whether the folder browser may confirm that path.
 */
#include "exports/folder_selection.h"

namespace vorna {

bool IsSelectableFolder(const std::string& path, std::uint32_t attributes) {
  if (path.empty() || attributes == kAttributesUnreadable) return false;
  if ((attributes & kAttributeDirectory) == 0) return false;
  if (path.size() < 2 || path[1] != ':') return false;
  // A system folder such as "D:\X" is refused, but "D:\" is accepted.
  bool isDriveRoot = path.size() >= 2 && path.compare(path.size() - 2, 2, ":\\") == 0;
  return (attributes & kAttributeSystem) == 0 || isDriveRoot;
}

}  // namespace vorna
