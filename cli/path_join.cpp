/*
 * Joins folders and names, keeps only the last part of a path, and picks the separator for a walk.
 * The folder's trailing separator is reused, so the style the user wrote is kept. The system's
 * separator is used otherwise. On Windows both slashes count, and a drive colon also ends a path's
 * last part.
 */
#include "cli/path_join.h"

namespace vorna {

bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

std::string JoinPath(const std::string& folder, const std::string& name, char separator) {
  // An empty folder gives the name unchanged, with no leading separator.
  if (folder.empty()) return name;
  if (IsPathSeparator(folder.back())) return folder + name;
  return folder + separator + name;
}

std::string LastPathPart(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1])) {
#ifdef _WIN32
    // On Windows, "C:a.txt" yields "a.txt": the drive's colon counts as a boundary.
    if (path[start - 1] == ':') break;
#endif
    --start;
  }
  return path.substr(start);
}

char SeparatorFor(const std::string& folder) {
  if (!folder.empty() && IsPathSeparator(folder.back())) return folder.back();
#ifdef _WIN32
  return '\\';
#else
  return '/';
#endif
}

}  // namespace vorna
