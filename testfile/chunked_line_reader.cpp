/*
 * Reads lines from a ByteSource through one fixed-size buffer so that memory does not grow with
 * the text. Refill loads the next chunk, cuts it at the first 0x1A and drops an LF that belongs to
 * a CR at the end of the previous chunk. NextOfAnyKind searches the chunk for the terminator and
 * joins a line that runs across chunks in carry_. Because a returned line may point into carry_,
 * carry_ is cleared only on the following call.
 */
#include "testfile/chunked_line_reader.h"

#include <cstring>

#include "base/byte_search.h"

namespace vorna {

// With LineFeedsAlone the terminator is LF and no LF is eaten; finalLineDue_ gives the appended CR
// LF its line, so "a\n" reads as "a" and then "".
ChunkedLineReader::ChunkedLineReader(ByteSource& source, LineEnds ends, std::size_t chunkBytes,
                                     TextPart part)
    : source_(source),
      terminator_(ends == LineEnds::CarriageReturn ? '\r' : '\n'),
      eatLineFeed_(ends == LineEnds::CarriageReturn),
      chunk_(chunkBytes),
      lineFeedDue_(eatLineFeed_ && part.StartsAfterLineEnd),
      finalLineDue_(ends == LineEnds::LineFeedsAlone && part.EndsTheText) {}

bool ChunkedLineReader::Refill() {
  // The chunk is emptied before the ended_ check, so after the end every later call sees no bytes.
  begin_ = end_ = 0;
  if (ended_) return false;
  const std::int64_t got = source_.Read(chunk_.data(), chunk_.size());
  if (got <= 0) {
    // A result of 0 is the source's end and a negative one is a failed read; either way no further
    // read is made.
    failed_ = got < 0;
    ended_ = true;
    return false;
  }
  end_ = static_cast<std::size_t>(got);
  // Bytes from the first 0x1A onward are dropped, and ended_ stops any later read.
  const char* const stop = FindByte(chunk_.data(), chunk_.data() + end_, kEndOfText);
  if (stop != chunk_.data() + end_) {
    end_ = static_cast<std::size_t>(stop - chunk_.data());
    ended_ = true;
    metEndOfText_ = true;
  }
  if (lineFeedDue_ && end_ > 0) {
    lineFeedDue_ = false;
    // The LF is skipped only when it is this chunk's first byte.
    if (chunk_[0] == '\n') begin_ = 1;
  }
  return true;
}

bool ChunkedLineReader::NextOfAnyKind(std::string_view& line) {
  // The previous call handed out carry_ as its line, so carry_ had to stay intact until now.
  if (carryTaken_) {
    carry_.clear();
    carryTaken_ = false;
  }
  for (;;) {
    if (begin_ < end_) {
      const char* start = chunk_.data() + begin_;
      const char* const found = FindByte(start, chunk_.data() + end_, terminator_);
      if (found != chunk_.data() + end_) {
        const std::size_t length = static_cast<std::size_t>(found - start);
        // The whole line lies in the chunk, so the view points into the chunk and nothing is
        // copied.
        if (carry_.empty()) {
          line = std::string_view(start, length);
        } else {
          carry_.append(start, length);
          line = carry_;
          carryTaken_ = true;
        }
        begin_ += length + 1;
        if (eatLineFeed_) {
          if (begin_ < end_) {
            if (chunk_[begin_] == '\n') ++begin_;
          } else {
            // The CR was the chunk's last byte, so an LF starting the next chunk is eaten by
            // Refill.
            lineFeedDue_ = true;
          }
        }
        return true;
      }
      // There is no terminator in the rest of the chunk: the rest is kept as the line's start and
      // the loop refills.
      carry_.append(start, end_ - begin_);
      begin_ = end_;
    }
    if (Refill()) continue;
    // The end: a line without its line end, or the converted text's last one.
    if (!carry_.empty() || finalLineDue_) {
      finalLineDue_ = false;
      line = carry_;
      carryTaken_ = true;
      return true;
    }
    return false;
  }
}

// The search stops at the first chunk holding a CR or a 0x1A; an empty source gives true.
bool SourceNeedsLineEndConversion(ByteSource& source, bool& failed, std::size_t chunkBytes) {
  ByteBuffer chunk(chunkBytes);
  failed = false;
  for (;;) {
    const std::int64_t got = source.Read(chunk.data(), chunk.size());
    if (got <= 0) {
      failed = got < 0;
      return true;
    }
    const std::size_t size = static_cast<std::size_t>(got);
    const char* const end = chunk.data() + size;
    if (FindByte(chunk.data(), end, '\r') != end || FindByte(chunk.data(), end, kEndOfText) != end) {
      return false;
    }
  }
}

}  // namespace vorna
