#include "testfile/analysis.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "io/file_part_source.h"
#include "io/file_reader.h"
#include "testfile/record_pass.h"
#include "testfile/report_format.h"
#include "testfile/report_parts.h"

namespace vorna {
namespace {

// The header readers fed one line at a time; it says when it knows enough.
class HeaderScanner {
 public:
  // Takes the next line; false once later lines can change nothing.
  bool Take(std::string_view line) {
    ++lines_;
    if (!header_.IsReport && lines_ <= kIdentificationLines &&
        line.find(kIdentificationText) != std::string_view::npos) {
      header_.IsReport = true;
    }
    if (!dateFound_) {
      if (std::optional<std::string> date = TestDateOfLine(line)) {
        header_.TestDate = std::move(*date);
        dateFound_ = true;
      }
    }
    if (!nameFound_) {
      if (std::optional<std::string> name = TestNameOfLine(line)) {
        header_.TestName = std::move(*name);
        nameFound_ = true;
      }
    }
    if (!header_.IsReport) return lines_ < kIdentificationLines;
    return !(dateFound_ && nameFound_);
  }

  ReportHeader Header() const { return header_.IsReport ? header_ : ReportHeader{}; }

 private:
  ReportHeader header_;
  int lines_ = 0;
  bool dateFound_ = false;
  bool nameFound_ = false;
};

ReportHeader ReadHeaderFrom(ByteSource& source, LineEnds ends, bool& failed) {
  ChunkedLineReader reader(source, ends, kHeaderChunkBytes);
  HeaderScanner scanner;
  std::string_view line;
  while (reader.Next(line) && scanner.Take(line)) {
  }
  failed = reader.Failed();
  return scanner.Header();
}

AnalysisResult Unreadable(std::string reason) {
  AnalysisResult result;
  result.Outcome = AnalysisOutcome::Unreadable;
  result.Message = std::move(reason);
  return result;
}

// What the lines of one part of a report gave.
struct PartTally {
  RecordPassResult Pass;
  ClassCounts Counts;
  bool MetEndOfText = false;
  bool Failed = false;
};

// The record pass over the lines of `source`, the values counted by
// `counter`'s verdicts as they pass.
PartTally TallyPart(ByteSource& source, LineEnds ends, TextPart part, std::size_t chunkBytes,
                    const AnalysisOptions& options, const StatisticsCounter& counter) {
  PartTally tally;
  RecordCollector collector(options.KeepOutOfSpecBoxes, options.KeepBoxValues);
  ChunkedLineReader reader(source, ends, chunkBytes, part);
  collector.CountLines(reader, counter, tally.Counts);
  tally.Pass = std::move(collector.Result());
  tally.MetEndOfText = reader.MetEndOfText();
  tally.Failed = reader.Failed();
  return tally;
}

// Adds `part`, the part after those already in `result`, to it.
void AddPart(PartTally& part, AnalysisResult& result, ClassCounts& counts) {
  result.RecordLines += part.Pass.RecordLines;
  result.OutOfSpecBoxCount += part.Pass.OutOfSpecBoxCount;
  if (result.OutOfSpecBoxes.empty()) {
    result.OutOfSpecBoxes = std::move(part.Pass.OutOfSpecBoxes);
  } else {
    std::move(part.Pass.OutOfSpecBoxes.begin(), part.Pass.OutOfSpecBoxes.end(),
              std::back_inserter(result.OutOfSpecBoxes));
  }
  if (result.Boxes.empty()) {
    result.Boxes = std::move(part.Pass.Boxes);
  } else {
    result.Boxes.insert(result.Boxes.end(), part.Pass.Boxes.begin(), part.Pass.Boxes.end());
  }
  counts.Add(part.Counts);
}

// Reads the parts of a report of `reportBytes`, each from its own source,
// on up to one thread each (a part whose thread cannot start is read on
// this one), and adds them to `result` in file order up to the part a 0x1A
// ended. Returns the first part whose read failed, if one did. A failure
// on a thread (memory running out) reaches the caller as it would from a
// read on this one, once every thread has been joined.
using PartSourceFor = std::function<ByteSource&(std::size_t part)>;
std::optional<std::size_t> TallyParts(std::size_t partCount, const PartSourceFor& sourceFor,
                                      std::uint64_t reportBytes, LineEnds ends, const AnalysisOptions& options, const StatisticsCounter& counter,
                                      AnalysisResult& result, ClassCounts& counts) {
  // A small report needs no chunk of full size.
  const std::size_t chunkBytes = static_cast<std::size_t>(std::min<std::uint64_t>(kReportChunkBytes, reportBytes + 1));
  std::vector<std::optional<PartTally>> tallies(partCount);
  std::vector<std::exception_ptr> failures(partCount);
  const auto tally = [&](std::size_t part) {
    try {
      const TextPart where{part > 0, part + 1 == partCount};
      tallies[part] = TallyPart(sourceFor(part), ends, where, chunkBytes, options, counter);
    } catch (...) {
      failures[part] = std::current_exception();
    }
  };
  {
    JoinedThreads threads(options.StartThread);
    std::vector<std::size_t> leftOver;
    leftOver.reserve(partCount);
    for (std::size_t part = 1; part < partCount; ++part) {
      if (!threads.TryStart([&tally, part] { tally(part); })) leftOver.push_back(part);
    }
    tally(0);
    for (const std::size_t part : leftOver) tally(part);
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }

  for (std::size_t part = 0; part < partCount; ++part) {
    if (tallies[part]->Failed) return part;
    AddPart(*tallies[part], result, counts);
    if (tallies[part]->MetEndOfText) break;
  }
  return std::nullopt;
}

// Fills the test type's values into `result` and says whether the record
// pass is to run: only for an analysed type.
bool ChooseTestType(const ReportHeader& header, const Settings& settings, AnalysisResult& result) {
  result.TestName = header.TestName;
  result.TestDate = header.TestDate;
  if (!header.IsReport) {
    result.Message = std::string(kNotAReportMessage);
    return false;
  }
  TestTypeChoice type = LookUpTestType(header.TestName, settings);
  if (!type.Analysed) {
    result.Outcome = type.Recognised ? AnalysisOutcome::RefusedType : AnalysisOutcome::UnknownType;
    result.Message = std::move(type.Message);
    return false;
  }
  result.Outcome = AnalysisOutcome::Analysed;
  result.Type = std::move(type.Values);
  return true;
}

// The range, limits and bar count are known before the first record, so
// the bars are counted as the values pass and no value is kept.
StatisticsCounter CounterFor(const AnalysisResult& result, const Settings& settings) {
  return StatisticsCounter(result.Type.DisplayLow, result.Type.DisplayHigh, result.Type.Limits,
                           settings.HistogramBars);
}

void FinishCounts(const StatisticsCounter& counter, const ClassCounts& counts, AnalysisResult& result) {
  result.TotalTraces = result.RecordLines * 4;
  result.Statistics = ComputeStatistics(counter, counts);
}

unsigned ThreadsToUse(unsigned asked) {
  if (asked != 0) return asked;
  const unsigned machine = std::thread::hardware_concurrency();
  return machine == 0 ? 1 : machine;
}

// The whole of `file` from its start, for the readers that look at it once.
FilePartSource WholeFile(const FileReader& file) {
  return FilePartSource(file, 0, std::numeric_limits<std::uint64_t>::max());
}

}  // namespace

LineEnds LineEndsOfFile(const FileReader& file, std::string& error) {
  FilePartSource source = WholeFile(file);
  bool failed = !file.IsOpen();
  const bool alone = !failed && SourceNeedsLineEndConversion(source, failed, kHeaderChunkBytes);
  error = failed ? (file.IsOpen() ? source.Error() : file.Error()) : std::string();
  return alone ? LineEnds::LineFeedsAlone : LineEnds::CarriageReturn;
}

ReportHeader ReadReportHeaderFile(const FileReader& file, LineEnds ends, std::string& error) {
  FilePartSource source = WholeFile(file);
  bool failed = !file.IsOpen();
  ReportHeader header;
  if (!failed) header = ReadHeaderFrom(source, ends, failed);
  error = failed ? (file.IsOpen() ? source.Error() : file.Error()) : std::string();
  return header;
}

AnalysisResult AnalyseRecordsFile(const FileReader& file, LineEnds ends, const ReportHeader& header,
                                  const Settings& settings, const AnalysisOptions& options) {
  AnalysisResult result;
  if (!ChooseTestType(header, settings, result)) return result;
  StatisticsCounter counter = CounterFor(result, settings);
  ClassCounts counts;
  // A report that cannot be read still says which bar count it would have used.
  const auto unreadable = [&counter](std::string reason) {
    AnalysisResult failed = Unreadable(std::move(reason));
    failed.Statistics.BarCount = counter.BarCount();
    return failed;
  };
  std::string error;
  const std::int64_t size = file.Size(error);
  if (size < 0) return unreadable(error);
  const std::uint64_t fitting = static_cast<std::uint64_t>(size) / std::max<std::uint64_t>(options.MinimumPartBytes, 1);
  const std::size_t wanted = static_cast<std::size_t>(std::clamp<std::uint64_t>(fitting, 1, ThreadsToUse(options.Threads)));
  const std::vector<std::uint64_t> starts = PartStarts(file, static_cast<std::uint64_t>(size), wanted, ends, error);
  if (starts.empty()) return unreadable(error);

  // Every part reads to the next one's start; the last to the end of the
  // file as it is when read, should it have grown.
  std::vector<std::unique_ptr<FilePartSource>> sources;
  for (std::size_t part = 0; part < starts.size(); ++part) {
    const std::uint64_t end = part + 1 < starts.size() ? starts[part + 1] : std::numeric_limits<std::uint64_t>::max();
    sources.push_back(std::make_unique<FilePartSource>(file, starts[part], end));
  }
  const std::optional<std::size_t> failedPart = TallyParts(
      sources.size(), [&sources](std::size_t part) -> ByteSource& { return *sources[part]; },
      static_cast<std::uint64_t>(size), ends, options, counter, result, counts);
  if (failedPart) return unreadable(sources[*failedPart]->Error());
  FinishCounts(counter, counts, result);
  return result;
}

AnalysisResult AnalyseReportFile(const FileReader& file, const Settings& settings, const AnalysisOptions& options) {
  if (!file.IsOpen()) return Unreadable(file.Error());
  std::string error;
  const LineEnds ends = LineEndsOfFile(file, error);
  if (!error.empty()) return Unreadable(error);
  const ReportHeader header = ReadReportHeaderFile(file, ends, error);
  if (!error.empty()) return Unreadable(error);
  return AnalyseRecordsFile(file, ends, header, settings, options);
}

AnalysisResult AnalyseReportFile(const std::string& path, const Settings& settings, const AnalysisOptions& options) {
  const FileReader file(path);
  return AnalyseReportFile(file, settings, options);
}

}  // namespace vorna
