#pragma once
// The one line rule over bytes that arrive in fixed-size chunks, so that
// memory does not grow with the report: a carriage return ends a line and
// one line feed directly after it is eaten with it, also when the CR ends
// one chunk and the LF starts the next; a lone line feed is an ordinary
// byte; 0x1A anywhere ends the text; a line may run across any number of
// chunks.
//
// A report whose lines end in line feeds alone is read as its conversion
// (every LF replaced by CR LF, one CR LF appended) would be read, without
// the converted text ever being made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"
#include "base/byte_search.h"
#include "io/byte_source.h"
#include "testfile/blank_runs.h"

namespace vorna {

inline constexpr char kEndOfText = '\x1A';

enum class LineEnds {
  CarriageReturn,  // the bytes as they are
  LineFeedsAlone,  // every LF read as CR LF, and one CR LF after the last byte
};

inline constexpr std::size_t kReportChunkBytes = std::size_t{1} << 20;
// The header lines are near the start: they are read in smaller chunks.
inline constexpr std::size_t kHeaderChunkBytes = std::size_t{64} << 10;

// Where the bytes a reader is given lie in the whole text. A text split
// into parts at line ends is read part by part, each part by a reader of
// its own, and gives the lines of the whole text in order.
struct TextPart {
  // The bytes start right after a line end, so that, with CarriageReturn,
  // an LF starting them belongs to the CR before them and is eaten.
  bool StartsAfterLineEnd = false;
  // The bytes run to the end of the text: with LineFeedsAlone, the
  // appended line end makes a last line here.
  bool EndsTheText = true;
};

class ChunkedLineReader {
 public:
  ChunkedLineReader(ByteSource& source, LineEnds ends, std::size_t chunkBytes = kReportChunkBytes,
                    TextPart part = {});

  // The next line without its line end; false at the end of the readable
  // text or when a read failed (Failed then says so). The line stays valid
  // until the next call.
  bool Next(std::string_view& line) {
    // The usual line lies whole within the chunk: found here, inline.
    if (!carryTaken_ && begin_ < end_) {
      const char* const start = chunk_.data() + begin_;
      const char* const stop = chunk_.data() + end_;
      const char* const found = FindByte(start, stop, terminator_);
      if (found != stop && carry_.empty()) {
        line = std::string_view(start, static_cast<std::size_t>(found - start));
        begin_ += line.size() + 1;
        if (eatLineFeed_) {
          if (begin_ < end_) {
            begin_ += chunk_[begin_] == '\n';
          } else {
            lineFeedDue_ = true;
          }
        }
        return true;
      }
    }
    return NextOfAnyKind(line);
  }
  // Next, with the blank masks of a line of at most 127 bytes found in
  // one or two looks at the chunk along with its line end.
  bool Next(std::string_view& line, LineBlanks& blanks) {
    if (!carryTaken_ && end_ - begin_ > 128 && carry_.empty()) {
      // The 128 bytes looked at lie before end_, so hold no 0x1A.
      const char* const start = chunk_.data() + begin_;
      std::uint64_t ends = 0;
      if (WantedAndBlankMasks(start, terminator_, ends, blanks.Mask)) {
        unsigned length = 0;
        if (ends != 0) {
          length = static_cast<unsigned>(__builtin_ctzll(ends));
          blanks.Mask &= (std::uint64_t{1} << length) - 1;
          blanks.HighMask = 0;
        } else if (WantedAndBlankMasks(start + 64, terminator_, ends, blanks.HighMask) && ends != 0) {
          const unsigned highLength = static_cast<unsigned>(__builtin_ctzll(ends));
          length = 64 + highLength;
          blanks.HighMask &= (std::uint64_t{1} << highLength) - 1;
        } else {
          blanks.Known = false;
          return Next(line);
        }
        line = std::string_view(start, length);
        blanks.Known = true;
        begin_ += length + 1;  // still before end_
        if (eatLineFeed_) begin_ += chunk_[begin_] == '\n';
        return true;
      }
    }
    blanks.Known = false;
    return Next(line);
  }
  bool Failed() const { return failed_; }
  // A 0x1A ended the text within these bytes: no later part is text.
  bool MetEndOfText() const { return metEndOfText_; }

 private:
  // Next for any line: one that runs past the chunk, or the last.
  bool NextOfAnyKind(std::string_view& line);
  bool Refill();

  ByteSource& source_;
  const char terminator_;
  const bool eatLineFeed_;
  ByteBuffer chunk_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::string carry_;       // the start of a line that runs past the chunk
  bool carryTaken_ = false; // carry_ was handed out as the last line
  bool lineFeedDue_ = false;  // a CR ended the last chunk: eat an LF starting the next
  bool ended_ = false;        // no more bytes: end of the source, 0x1A, or a failed read
  bool finalLineDue_;         // LineFeedsAlone: the appended line end makes a last line
  bool failed_ = false;
  bool metEndOfText_ = false;
};

// True when the bytes of `source`, read to their end, hold no CR and no
// 0x1A (the rule of NeedsLineEndConversion); reading stops at the first of
// either. `failed` is set when a read fails, which ends the search as the
// end of the bytes does.
bool SourceNeedsLineEndConversion(ByteSource& source, bool& failed,
                                  std::size_t chunkBytes = kReportChunkBytes);

}  // namespace vorna
