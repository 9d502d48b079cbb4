#pragma once
// The command line of vorna-analyse, from one table of options (CLI11),
// which --help is generated from.

#include <optional>
#include <string>
#include <vector>

#include "settings/settings_record.h"

namespace vorna {

// `vorna-analyse history FILE ...`: the boxes' failures across recorded
// runs; with --box one box's values day by day; with --watch the watch
// list.
struct HistoryQueryOptions {
  std::string Database;  // a file, or a PostgreSQL URI
  std::string Crew;      // reports of this crew only; empty: every crew
  std::optional<float> Box;
  bool Watch = false;
  std::string ChartFile;  // with --box: the chart, PNG or SVG by the name's ending; empty: none
  std::string TestName;
  std::string SinceDay;  // "YYYY-MM-DD", empty: every day
  std::string JsonFile;  // "-" for standard output; empty: none
  std::string HtmlFile;  // the history page; empty: none
};

// `vorna-analyse history push FILE LOCATION`: a crew's history file copied
// into the history at LOCATION (the office's server).
struct HistoryPushOptions {
  std::string File, Location;
  std::string Crew;  // for the reports that carry no crew; empty: none given
};

struct RunOptions {
  bool HistoryCommand = false;   // the history subcommand: Query holds its options, the rest is unused
  HistoryQueryOptions Query;
  bool PushCommand = false;      // history push: Push holds its options, the rest is unused
  HistoryPushOptions Push;
  std::vector<std::string> Paths;
  bool Recursive = false;
  Settings RunSettings;          // from --settings or VORNAanalyser.def, then every --set
  std::string JsonFile;          // "-" for standard output; empty: none
  std::string CsvFolder;         // empty: none
  std::string ChartFolder;       // empty: none
  std::string HistoryFile;       // the history the run is recorded in (a file or a PostgreSQL URI); empty: none
  std::string Crew;              // the crew its reports are recorded under: --crew, else the machine's name
  std::string HtmlFile;          // the day report; empty: none
  std::size_t HtmlBoxes = 500;   // rows of the day report's boxes to act on
  int ChartWidth = 900;
  int ChartHeight = 600;
  int Jobs = 1;
  bool Quiet = false;
};

// Reads the command line into `options`. Returns nothing when the run
// should go on; otherwise the exit code to end with at once: 0 after
// --help or --version (printed on standard output), 64 after a usage
// error (one line on standard error, e.g. an unknown --set name with the
// list of valid names, a --set value that is not wholly a number for a
// number field, or an option or a PostgreSQL location of the native build
// only given to the Windows build).
std::optional<int> ParseCommandLine(int argc, char** argv, RunOptions& options);

}  // namespace vorna
