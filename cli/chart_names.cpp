/*
 * Gives each analysed report a chart base name taken from the file-name part of its path. A name
 * whose upper-cased form is already taken gets the first free suffix -2, -3 and so on; reports
 * that were not analysed get an empty name.
 */
#include <set>

#include "base/text_helpers.h"
#include "cli/chart_files.h"
#include "cli/path_join.h"

namespace vorna {
namespace {

std::string FileNameOf(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1])) --start;
  return path.substr(start);
}

}  // namespace

std::vector<std::string> ChartBaseNames(const std::vector<FileReport>& reports) {
  std::vector<std::string> names;
  std::set<std::string> used;
  for (const FileReport& report : reports) {
    if (report.Analysis.Outcome != AnalysisOutcome::Analysed) {
      names.emplace_back();
      continue;
    }
    const std::string name = FileNameOf(report.Input.Path);
    std::string chosen = name;
    // Example: "r.txt" then "R.txt" gives "r.txt" and "R.txt-2". Chosen names go into the set too,
    // so a later file that is really named "r.txt-2" becomes "r.txt-2-2".
    for (int repeat = 2; used.count(UpperCase(chosen)) != 0; ++repeat) {
      chosen = name + "-" + std::to_string(repeat);
    }
    used.insert(UpperCase(chosen));
    names.push_back(chosen);
  }
  return names;
}

}  // namespace vorna
