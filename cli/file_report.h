#pragma once
// One input of a run with its analysis, and the name every output gives
// its outcome.

#include <cstdint>

#include "cli/input_walk.h"
#include "testfile/analysis.h"

namespace vorna {

struct FileReport {
  InputFile Input;
  AnalysisResult Analysis;
  // The SHA-256 of the report's bytes, taken through the handle the
  // analysis read it by, when the run asked for it; else empty.
  std::string Fingerprint;
};

// "analysed", "not_analysed" (a refused test type), "unknown_type",
// "not_a_report", "unreadable".
const char* StatusName(AnalysisOutcome outcome);

// True when the file makes the run fail: an unknown test type, a file that
// cannot be read, or a file named on the command line that is not a report.
// A refused test type, and a non-report found in a folder, are no failure.
bool IsFailure(const FileReport& report);

}  // namespace vorna
