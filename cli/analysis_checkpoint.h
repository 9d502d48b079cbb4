#pragma once
// A point in the run after a report's analysis (and its fingerprint, when
// taken) and before the check that the report did not change meanwhile.
// The program does nothing there; the command-line tests link a build that
// changes the report at it, to show that such a report is never recorded.

#include <string>

namespace vorna {

// Called with the path of each report that was opened and read.
void ReportRead(const std::string& path);

}  // namespace vorna
