#pragma once
// Splitting a report on disk into parts at line ends, so that threads can
// read the parts at once and the lines of the parts, taken in order, are
// the lines of the whole report.

#include <cstdint>
#include <string>
#include <vector>

#include "io/file_reader.h"
#include "testfile/chunked_line_reader.h"

namespace vorna {

// The offsets where the parts of `file` (of `size` bytes) start: 0 first,
// then for each later part the byte after the first line end (the CR for
// CarriageReturn, the LF for LineFeedsAlone) at or after its equal share
// of the file, never before the previous start. At most `parts` offsets;
// fewer when the line ends run out. Empty when a read fails (`error` says
// why). A part runs to the next part's start, the last to `size`.
std::vector<std::uint64_t> PartStarts(const FileReader& file, std::uint64_t size, std::size_t parts,
                                      LineEnds ends, std::string& error);

}  // namespace vorna
