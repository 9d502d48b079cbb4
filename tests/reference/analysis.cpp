/*
 * Reference analysis of an in-memory report. The header is read first, then the test type is
 * looked up from its name. Only an analysed type runs the record pass and the statistics over the
 * collected values.
 */
#include "tests/reference/analysis.h"

#include "tests/reference/record_pass.h"
#include "tests/reference/report_reading.h"

namespace vorna::reference {

ReportHeader ReadReportHeader(std::string_view reportBytes) {
  ReportHeader header;
  header.IsReport = IsValidTestFile(reportBytes);
  // A text that is not a report skips the date and name lookups, leaving both empty.
  if (!header.IsReport) return header;
  header.TestDate = ReadTestDate(reportBytes);
  header.TestName = ReadTestName(reportBytes);
  return header;
}

AnalysisResult AnalyseRecords(std::string_view reportBytes, const ReportHeader& header, const Settings& settings) {
  AnalysisResult result;
  result.TestName = header.TestName;
  result.TestDate = header.TestDate;
  // Name and date are copied before any early return, so even a refused input carries them.
  if (!header.IsReport) {
    result.Message = std::string(kNotAReportMessage);
    return result;
  }
  TestTypeChoice type = LookUpTestType(header.TestName, settings);
  if (!type.Analysed) {
    // A recognised type that is not analysed counts as refused and an unrecognised one as unknown;
    // either way the result keeps the lookup's message.
    result.Outcome = type.Recognised ? AnalysisOutcome::RefusedType : AnalysisOutcome::UnknownType;
    result.Message = std::move(type.Message);
    return result;
  }
  result.Outcome = AnalysisOutcome::Analysed;
  result.Type = std::move(type.Values);
  // The empty file name goes into the header of the out-of-spec report.
  const RecordPassResult pass = RunRecordPass(reportBytes, header.TestName, "", result.Type.Limits);
  result.RecordLines = pass.RecordLines;
  // Each record line adds four values, so 3 record lines give 12 traces.
  result.TotalTraces = static_cast<std::int64_t>(pass.ChannelValues.size());
  result.Statistics = ComputeStatistics(pass.ChannelValues, result.Type.DisplayLow, result.Type.DisplayHigh,
                                        result.Type.Limits, settings.HistogramBars);
  result.OutOfSpecBoxes = pass.OutOfSpecBoxes;
  result.OutOfSpecBoxCount = static_cast<std::int64_t>(pass.OutOfSpecBoxes.size());
  return result;
}

AnalysisResult AnalyseReport(std::string_view reportBytes, const Settings& settings) {
  return AnalyseRecords(reportBytes, ReadReportHeader(reportBytes), settings);
}

}  // namespace vorna::reference
