/*
 * Checks ChunkedLineReader, which reads lines from a ByteSource in chunks of a given size, against
 * the reference LineReader run over the whole buffer. Random texts are split at chunk sizes from 1
 * byte up to kReportChunkBytes and read both with and without blank masks. In LineFeedsAlone mode
 * the reader must give the lines of the text as reference::ConvertLineEnds would convert it.
 * Further tests cover a source that fails partway through, and SourceNeedsLineEndConversion, which
 * must stop reading at the first carriage return.
 */
#include "testfile/chunked_line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testfile/report_format.h"
#include "tests/reference/line_reader.h"
#include "tests/reference/report_reading.h"

namespace vorna {
namespace {

std::vector<std::string> WholeBufferLines(std::string_view bytes) {
  std::vector<std::string> lines;
  reference::LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  return lines;
}

// The lines as Next gives them, or as Next with blank masks gives them;
// every mask given must be that of its line.
std::vector<std::string> ChunkedLines(std::string_view bytes, LineEnds ends, std::size_t chunkBytes,
                                      bool withBlanks = false) {
  MemorySource source(bytes);
  ChunkedLineReader reader(source, ends, chunkBytes);
  std::vector<std::string> lines;
  std::string_view line;
  LineBlanks blanks;
  while (withBlanks ? reader.Next(line, blanks) : reader.Next(line)) {
    lines.emplace_back(line);
    if (withBlanks && blanks.Known) {
      // Bit i of Mask marks a space at byte i for the first 64 bytes, and HighMask does the same
      // for the next 64, so masks are checked only on lines under 128 bytes.
      std::uint64_t expected[2] = {0, 0};
      for (std::size_t index = 0; index < line.size(); ++index) {
        expected[index / 64] |= static_cast<std::uint64_t>(line[index] == ' ') << (index % 64);
      }
      EXPECT_LT(line.size(), 128u);
      EXPECT_EQ(blanks.Mask, expected[0]) << testing::PrintToString(std::string(line));
      EXPECT_EQ(blanks.HighMask, expected[1]) << testing::PrintToString(std::string(line));
    }
  }
  EXPECT_FALSE(reader.Failed());
  return lines;
}

// Random texts over the bytes that matter to the line rule, with long runs
// so that lines cross many chunk edges.
std::string RandomText(std::uint64_t& state, bool withCarriageReturns) {
  const auto next = [&state](std::uint64_t range) {
    // A 64-bit linear congruential step, seeded by each test, so every run sees the same texts.
    state = state * 6364136223846793005u + 1442695040888963407u;
    return (state >> 33) % range;
  };
  // The length is passed so all eight bytes are taken, line ends included; each line end appears
  // twice so that empty lines come up often.
  const std::string alphabet = withCarriageReturns ? std::string("ab \r\n\r\n\x1A", 8) : "ab \n\n";
  std::string text;
  // One text in four runs up to 399 bytes, long enough to cross many small chunks; the rest stay
  // under 40.
  const std::uint64_t length = next(4) == 0 ? next(400) : next(40);
  for (std::uint64_t index = 0; index < length; ++index) {
    // The end-of-text byte rarely, or most texts would end at once.
    char character = alphabet[next(alphabet.size())];
    if (character == '\x1A' && next(8) != 0) character = 'a';
    text += character;
  }
  return text;
}

TEST(ChunkedLineReader, GivesTheLinesOfTheWholeBufferWhateverTheChunkSize) {
  std::uint64_t state = 7;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomText(state, true);
    const std::vector<std::string> expected = WholeBufferLines(text);
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                    std::size_t{100}, kReportChunkBytes}) {
      // Every chunk size must give the same lines as the whole buffer, and the masked Next must
      // give the same lines as the plain one.
      ASSERT_EQ(ChunkedLines(text, LineEnds::CarriageReturn, chunk), expected)
          << testing::PrintToString(text) << " in chunks of " << chunk;
      ASSERT_EQ(ChunkedLines(text, LineEnds::CarriageReturn, chunk, true), expected)
          << testing::PrintToString(text) << " in chunks of " << chunk << ", with blank masks";
    }
  }
}

TEST(ChunkedLineReader, ReadsLineFeedsAloneAsTheirConversion) {
  std::uint64_t state = 11;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomText(state, false);
    std::string converted = text;
    // The expected lines come from the converted text, while the reader is given the raw one.
    reference::ConvertLineEnds(converted);
    const std::vector<std::string> expected = WholeBufferLines(converted);
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{100},
                                    kReportChunkBytes}) {
      ASSERT_EQ(ChunkedLines(text, LineEnds::LineFeedsAlone, chunk), expected)
          << testing::PrintToString(text) << " in chunks of " << chunk;
      ASSERT_EQ(ChunkedLines(text, LineEnds::LineFeedsAlone, chunk, true), expected)
          << testing::PrintToString(text) << " in chunks of " << chunk << ", with blank masks";
    }
  }
}

// Hands out its bytes, then fails.
class FailingSource : public ByteSource {
 public:
  std::int64_t Read(char* buffer, std::size_t capacity) override {
    // After its one read, every later read fails.
    if (given_) return -1;
    given_ = true;
    const std::string_view bytes = "a\r\nb";
    const std::size_t count = std::min(capacity, bytes.size());
    bytes.copy(buffer, count);
    return static_cast<std::int64_t>(count);
  }

 private:
  bool given_ = false;
};

TEST(ChunkedLineReader, AFailedReadEndsTheLinesAndIsReported) {
  FailingSource source;
  ChunkedLineReader reader(source, LineEnds::CarriageReturn, 64);
  std::string_view line;
  // Both lines of the bytes given come back, including the unterminated b, before the failed read
  // ends the lines.
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "b");
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.Failed());
}

// Counts the chunks asked for.
class CountingSource : public MemorySource {
 public:
  using MemorySource::MemorySource;
  std::int64_t Read(char* buffer, std::size_t capacity) override {
    ++reads;
    return MemorySource::Read(buffer, capacity);
  }
  int reads = 0;
};

TEST(SourceNeedsLineEndConversion, AgreesWithTheWholeBufferRuleAndStopsAtTheFirstCarriageReturn) {
  for (const std::string& text : {std::string(""), std::string("a\nb\n"), std::string("a\nb\r\n"),
                                 std::string("abc\x1A\n", 5), std::string(100, '\n') + "\r" + std::string(100, 'x')}) {
    CountingSource source(text);
    bool failed = true;
    // With 10-byte chunks the answer must match the reference rule on the whole text, including an
    // empty text and a carriage return after 100 line feeds, and failed must end up false.
    EXPECT_EQ(SourceNeedsLineEndConversion(source, failed, 10), reference::NeedsLineEndConversion(text))
        << testing::PrintToString(text);
    EXPECT_FALSE(failed);
  }
  // The carriage return at byte 9 lies in the first 16-byte chunk, so a single read must settle
  // the answer.
  const std::string report = "V.ORNA-4\r\n" + std::string(1000, 'x');
  CountingSource source(report);
  bool failed = false;
  EXPECT_FALSE(SourceNeedsLineEndConversion(source, failed, 16));
  EXPECT_EQ(source.reads, 1);
}

}  // namespace
}  // namespace vorna
