#pragma once
// The literal analysis of a report held whole in memory, which the tests
// and fuzz checks compare the program's analysis of a file against: the
// header readers over the whole text, the test type looked up, the record
// pass, then the statistics of the collected values.

#include <string_view>

#include "settings/settings_record.h"
#include "testfile/analysis.h"

namespace vorna::reference {

// Identification, date and test name of `reportBytes` (line ends already
// converted); date and name stay empty for a text that is no report.
ReportHeader ReadReportHeader(std::string_view reportBytes);

// The analysis of `reportBytes` under `header` and `settings`: what
// AnalyseRecordsFile gives for the same bytes on disk, with every box kept.
AnalysisResult AnalyseRecords(std::string_view reportBytes, const ReportHeader& header, const Settings& settings);

// ReadReportHeader, then AnalyseRecords.
AnalysisResult AnalyseReport(std::string_view reportBytes, const Settings& settings);

}  // namespace vorna::reference
