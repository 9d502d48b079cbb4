#pragma once
// The analysis of one report, shared by every front end: identification,
// date and test name, the test type's values, the record pass and the
// channel statistics. It reads the report's bytes and the settings and
// returns plain records; it shows nothing and writes no file.
//
// It comes in two calls so that a front end can act between reading the
// header and looking up the test type (the window copies its limit boxes
// into the settings there). AnalyseReportFile strings both together. The
// analysis never changes the settings it is given.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/joined_threads.h"
#include "io/file_reader.h"
#include "settings/settings_record.h"
#include "testfile/channel_statistics.h"
#include "testfile/chunked_line_reader.h"
#include "testfile/record_pass.h"
#include "testfile/test_types.h"

namespace vorna {

inline constexpr std::string_view kNotAReportMessage = "Not a valid VORNA Test File";

// What the header lines of a report say: the identification among the
// first 10 lines, the date and the test name of the first lines that hold
// them (report_format.h).
struct ReportHeader {
  bool IsReport = false;  // the identification line is among the first 10 lines
  std::string TestDate;   // "DD-MM-YYYY", or empty
  std::string TestName;   // or empty
};

enum class AnalysisOutcome {
  NotAReport,   // no identification line: message kNotAReportMessage
  RefusedType,  // a recognised test that is not analysed: its message
  UnknownType,  // "Unknown Test type " + name
  Analysed,
  Unreadable,   // the file could not be opened or read: the system's reason
};

struct AnalysisResult {
  AnalysisOutcome Outcome = AnalysisOutcome::NotAReport;
  std::string Message;  // the text of the window's message box; empty when analysed
  std::string TestName;
  std::string TestDate;
  // The rest is filled for an analysed report only.
  TestTypeValues Type;                  // unit, display range, limits, value scale
  std::int64_t RecordLines = 0;         // boxes read
  std::int64_t TotalTraces = 0;         // channel values read: four per box
  ChannelStatistics Statistics;         // bars (edges and counts), totals, the bar count used
  std::int64_t OutOfSpecBoxCount = 0;   // boxes out of specification, kept or not
  std::vector<OutOfSpecBox> OutOfSpecBoxes;  // those boxes in file order, when kept
  std::vector<BoxValues> Boxes;  // every box's number and values in file order, when kept (KeepBoxValues)
  bool OutOfSpecFound() const { return OutOfSpecBoxCount > 0; }
};

// What a front end may ask of an analysis of a report on disk.
struct AnalysisOptions {
  // When false, boxes out of specification are only counted
  // (OutOfSpecBoxCount), OutOfSpecBoxes stays empty, and memory does not
  // grow with the report at all.
  bool KeepOutOfSpecBoxes = true;
  // When true, every box's number and values are kept in file order
  // (AnalysisResult::Boxes): memory then grows with the report.
  bool KeepBoxValues = false;
  // At most this many threads read parts of one report at once; 0 takes as
  // many as the machine runs at once. The results never depend on it.
  unsigned Threads = 0;
  // A report is split into parts of at least this many bytes, so that a
  // small report is read by one thread.
  std::uint64_t MinimumPartBytes = std::uint64_t{8} << 20;
  // How the threads are started (null: the usual way). A part whose
  // thread cannot start is read on the caller's thread.
  ThreadStarter StartThread = nullptr;
};

// A report on disk is read through one open FileReader, in fixed-size
// chunks at offsets (chunked_line_reader.h): memory does not grow with the
// report.

// How the lines of the report open in `file` are to be read: LineFeedsAlone
// when it holds no CR and no 0x1A (found by reading up to the first of
// them). `error` gets the system's reason when the file cannot be read,
// and stays empty otherwise.
LineEnds LineEndsOfFile(const FileReader& file, std::string& error);

// ReadReportHeader over the report open in `file` read with `ends`. Reads
// only as far as it must: the first 10 lines of a file without
// identification, else up to the first date line and the first test name
// line. `error` as for LineEndsOfFile.
ReportHeader ReadReportHeaderFile(const FileReader& file, LineEnds ends, std::string& error);

// AnalyseRecords over the report open in `file` read with `ends`, in one
// pass: the bars and totals are counted as the values pass. A large report
// is split at line ends into parts that threads read at once (see
// AnalysisOptions); their counts and boxes are joined in file order. A
// read that fails gives Unreadable with the system's reason (and, for an
// analysed type, Statistics.BarCount, the bar count it would have used).
AnalysisResult AnalyseRecordsFile(const FileReader& file, LineEnds ends, const ReportHeader& header,
                                  const Settings& settings, const AnalysisOptions& options = {});

// The three calls above over the report open in `file`: a report whose
// lines end in line feeds alone is converted as it is read; nothing is
// written anywhere. A file that is not open or cannot be read gives
// Unreadable with the system's reason as the message.
AnalysisResult AnalyseReportFile(const FileReader& file, const Settings& settings,
                                 const AnalysisOptions& options = {});

// AnalyseReportFile over the report at `path`, opened once.
AnalysisResult AnalyseReportFile(const std::string& path, const Settings& settings,
                                 const AnalysisOptions& options = {});

}  // namespace vorna
