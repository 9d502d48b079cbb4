/*
 * Two switches over an analysis outcome: one gives the status name every output writes, the other
 * decides whether an input makes the run fail.
 */
#include "cli/file_report.h"

namespace vorna {

const char* StatusName(AnalysisOutcome outcome) {
  switch (outcome) {
    case AnalysisOutcome::Analysed:
      return "analysed";
    case AnalysisOutcome::RefusedType:
      return "not_analysed";
    case AnalysisOutcome::UnknownType:
      return "unknown_type";
    case AnalysisOutcome::NotAReport:
      return "not_a_report";
    case AnalysisOutcome::Unreadable:
      // Unreadable breaks to the return below, which also answers any value that no case names.
      break;
  }
  return "unreadable";
}

bool IsFailure(const FileReport& report) {
  switch (report.Analysis.Outcome) {
    case AnalysisOutcome::UnknownType:
    case AnalysisOutcome::Unreadable:
      return true;
    case AnalysisOutcome::NotAReport:
      return report.Input.Named;
    default:
      return false;
  }
}

}  // namespace vorna
