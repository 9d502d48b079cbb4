#include "testfile/report_parts.h"

#include "base/byte_search.h"

namespace vorna {

std::vector<std::uint64_t> PartStarts(const FileReader& file, std::uint64_t size, std::size_t parts,
                                      LineEnds ends, std::string& error) {
  const char terminator = ends == LineEnds::CarriageReturn ? '\r' : '\n';
  std::vector<std::uint64_t> starts{0};
  std::vector<char> buffer(std::size_t{64} << 10);
  // Each search starts where the last one ended at the latest, so the
  // searches together read the file once at most.
  std::uint64_t searched = 0;
  for (std::size_t part = 1; part < parts; ++part) {
    std::uint64_t position = std::max<std::uint64_t>(size / parts * part, searched);
    std::uint64_t found = size;
    while (position < size) {
      const std::int64_t got = file.ReadAt(position, buffer.data(), buffer.size(), error);
      if (got < 0) return {};
      if (got == 0) break;
      const char* const end = buffer.data() + got;
      const char* const line = FindByte(buffer.data(), end, terminator);
      if (line != end) {
        found = position + static_cast<std::uint64_t>(line - buffer.data()) + 1;
        break;
      }
      position += static_cast<std::uint64_t>(got);
    }
    searched = found;
    if (found >= size) break;
    if (found > starts.back()) starts.push_back(found);
  }
  return starts;
}

}  // namespace vorna
