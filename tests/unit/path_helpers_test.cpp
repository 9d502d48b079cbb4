/*
 * Checks how FolderOfPath and FileOfPath split a path. Blanks at both ends are trimmed, the folder
 * runs through the last backslash and the file is the rest. With no backslash, even when empty,
 * the folder is a single backslash and the whole trimmed text is the file.
 */
#include "base/path_helpers.h"

#include <gtest/gtest.h>

namespace vorna {
namespace {

struct PathCase {
  std::string path;
  std::string folder;
  std::string file;
};

TEST(PathParts, SplitAtTheLastBackslashAfterTrimmingBlanks) {
  const PathCase cases[] = {
      {"C:\\data\\test.txt", "C:\\data\\", "test.txt"},
      {"test.txt", "\\", "test.txt"},
      {" C:\\data\\ ", "C:\\data\\", ""},
      {"C:\\data\\", "C:\\data\\", ""},
      {"\\\\server\\share\\T0413.dat", "\\\\server\\share\\", "T0413.dat"},
      {"C:/data/test.txt", "\\", "C:/data/test.txt"},  // a forward slash separates nothing
      {"  C:\\my data\\a b.txt  ", "C:\\my data\\", "a b.txt"},
      {"", "\\", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(FileOfPath(c.path), c.file) << c.path;
  }
}

}  // namespace
}  // namespace vorna
