/*
 * Turns the command line into RunOptions through one CLI11 table that also produces --help, then
 * applies the checks CLI11 cannot express. The "history push" subcommand, the "history" subcommand
 * and the plain run are each checked on their own path, and each path returns as soon as its
 * checks pass. Only the plain run goes on to fix the chart size, the job count, the crew and the
 * settings. Its settings come from the settings file first, and then each --set is applied in
 * order. Every usage problem ends the parse at once with one line on standard error and the usage
 * exit code.
 */
#include "cli/options.h"

#include "base/text_helpers.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <thread>

#include "cli/exit_codes.h"
#include "cli/version.h"
#include "history/history_location.h"
#include "io/file_access.h"
#include "io/machine_name.h"
#include "settings/settings_field_text.h"
#include "settings/settings_file.h"
#include "testfile/test_date.h"

namespace vorna {
namespace {

// The upper bound for both chart sides; the "--chart-size" error message quotes this value.
constexpr int kLargestChartSide = 10000;
// Upper bound for --jobs, enforced by the CLI11 range check on that option.
constexpr int kMostJobs = 256;

// "WxH" with both sides 1..10000.
// Whether `text` ends in `ending` (lower-case ASCII) without regard to case.
bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && UpperCase(text.substr(text.size() - ending.size())) == UpperCase(ending);
}

// Exactly three conversions are needed: "900x600" gives 3, while "900x600px" also fills `extra`
// and gives 4, so trailing text is refused. "900*600" is refused by the 'x'/'X' test. Because %d
// skips leading white space, " 900x 600" is still read as 900 by 600. The outputs are written only
// on success.
bool ReadChartSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 1 || h < 1 || w > kLargestChartSide || h > kLargestChartSide) return false;
  width = w;
  height = h;
  return true;
}

// The names in the settings table's own order, separated by ", ", for the unknown-name message.
std::string FieldNames() {
  std::string names;
  for (const SettingsField& field : SettingsFieldTable()) {
    if (!names.empty()) names += ", ";
    names += field.name;
  }
  return names;
}

// Applies one "NAME=VALUE"; the reason when it cannot: an unknown name, or
// a number field's value that is not wholly one number the field can hold.
std::string ApplySet(const std::string& assignment, Settings& settings) {
  // The split is at the first '=', so "Name=a=b" gives the value "a=b". An empty value is still
  // passed on for the field to judge.
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) return "--set takes NAME=VALUE, not \"" + assignment + "\"";
  const std::string name = assignment.substr(0, equals);
  const SettingsField* field = FindSettingsField(name);
  if (field == nullptr) return "--set: unknown settings field \"" + name + "\"; valid names: " + FieldNames();
  const std::string value = assignment.substr(equals + 1);
  // SetFieldFromWholeText decides whether the text fits the field; on failure, only the wording of
  // the reason depends on the field's kind.
  if (!SetFieldFromWholeText(settings, *field, value)) {
    const char* takes = field->kind == FieldKind::Integer ? " takes a number whose nearest integer fits 32 bits"
                                                           : " takes a number";
    return "--set: " + name + takes + ", not \"" + value + "\"";
  }
  // An empty reason means that the field was set.
  return {};
}

int UsageError(const std::string& reason) {
  // std::endl flushes standard error, so the line is out before the process ends with the returned
  // code.
  std::cerr << kProgramName << ": " << reason << " (see --help)" << std::endl;
  return kExitUsage;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, RunOptions& options) {
  CLI::App app("Analyses VORNA system test reports: a table of the results, the boxes out of\n"
               "specification across all reports, and JSON, CSV and chart files on request.",
               kProgramName);
  std::string settingsFile;
  std::vector<std::string> sets;
  std::string chartSize = "900x600";
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  // Options start with "-" on every system: on Windows a name such as
  // "/data/day1" is a path from the drive's root, never an option.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", std::string(kProgramName) + " " + kProgramVersion);
  app.add_option("PATH", options.Paths, "A report file, or a folder: every file in it");
  app.add_flag("-r,--recursive", options.Recursive, "Also the files in the subfolders of every folder");
  app.add_option("--settings", settingsFile,
                 "Limits, display ranges and bar count from this settings file (default: "
                 "VORNAanalyser.def in the current folder when there is one, else the defaults)")
      ->check(CLI::ExistingFile);
  app.add_option("--set", sets,
                 "Sets one settings field, e.g. GeoResLimitLow=830 or HistogramBars=30 (repeatable); a number "
                 "field's VALUE must be one finite number and nothing else")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  app.add_option("--json", options.JsonFile, "Writes the results as JSON to FILE (- for standard output)")
      ->type_name("FILE");
  app.add_option("--csv", options.CsvFolder, "Writes reports.csv, failures.csv and bars.csv into DIR")
      ->type_name("DIR");
  app.add_option("--charts", options.ChartFolder,
#ifdef _WIN32
                 "Writes each analysed report's chart into DIR as NAME.png, NAME.svg and NAME.bmp"
#else
                 "Writes each analysed report's chart into DIR as NAME.png and NAME.svg"
#endif
                 )
      ->type_name("DIR");
  // The default text "900x600" is shown in --help; the text is only read into numbers after
  // parsing, by ReadChartSize.
  app.add_option("--chart-size", chartSize, "Chart size in pixels")->type_name("WxH")->capture_default_str();
  app.add_option("-j,--jobs", jobs, "Threads at work at once: files side by side, then parts of a large report (default: the number of cores)")
      ->check(CLI::Range(1, kMostJobs));
  app.add_flag("-q,--quiet", options.Quiet, "No table on standard output");
  app.add_option("--history", options.HistoryFile,
                 "Records every analysed report in the history database FILE (created when absent), or in the "
                 "office's PostgreSQL database at a URI postgresql://USER@HOST:PORT/DBNAME (native build only); "
                 "a report recorded before, by any crew, is not added again")
      ->type_name("FILE|URI");
  std::string crew;
  // The option is kept so its count can tell an explicit --crew from the default, which is the
  // machine's name.
  CLI::Option* crewOption =
      app.add_option("--crew", crew, "Records the reports under this crew's name (default: the machine's name)")
          ->type_name("NAME");
  app.add_option("--html", options.HtmlFile,
                 "Writes the day report to FILE: one HTML page with the summary, the reports, the boxes "
                 "out of specification and each chart")
      ->type_name("FILE");
  app.add_option("--html-boxes", options.HtmlBoxes,
                 "The day report shows the N boxes failing the most tests; every failing channel is in "
                 "NAME.failures.csv beside the page")
      ->type_name("N")
      ->capture_default_str();

  // The options of the history subcommand fill options.Query; the options of the top-level run are
  // not consulted when it is chosen.
  CLI::App* history = app.add_subcommand(
      "history",
      "Shows each box's failures across the runs recorded in the history database FILE, the boxes that failed "
      "on the most days first, each with the label of its latest test day in each test: new (fails, never "
      "failed before), recurring (fails, failed on the previous test day), relapsed (fails, passed on the "
      "previous test day, failed before that) or fixed (passes, failed on the previous test day). A report's "
      "day is its test date; of two reports of one test and one date, the one recorded later counts for the "
      "boxes it holds (a retest), and within a report a box met twice counts by its last line. A report "
      "without a date is kept but left out of days, trends, the watch list and labels; a report recorded "
      "before the history kept every value counts for failures and labels only");
  // The --since date is held as text and turned into a sortable day only after parsing, so that a
  // bad date gets its own message.
  std::string since;
  history->add_option("FILE", options.Query.Database,
                      "The history database: a file, or a PostgreSQL URI (native build only)");
  history->add_option("--crew", options.Query.Crew, "Only the reports of this crew")->type_name("NAME");
  CLI::App* push = history->add_subcommand(
      "push",
      "Copies the crew's history file FILE into the history at URI (the office's PostgreSQL database; native "
      "build only), keeping what is there: a report stored already, whoever pushed it, is not added again. "
      "The file is checked first; a damaged file changes nothing");
  push->add_option("FILE", options.Push.File, "The crew's history file")->required();
  push->add_option("URI", options.Push.Location, "Where to copy it: postgresql://USER@HOST:PORT/DBNAME")->required();
  push->add_option("--crew", options.Push.Crew,
                   "The crew of the file's reports that carry no crew name (recorded by an older vorna-analyse)")
      ->type_name("NAME");
  history->add_option("--box", options.Query.Box,
                      "Shows box N's values day by day in each test, with each report's limits")
      ->type_name("N");
  history->add_flag("--watch", options.Query.Watch,
                    "Shows the watch list: channels still in specification whose values move toward a limit "
                    "(an EWMA against the channel's own first days), the soonest to cross first");
  history->add_option("--html", options.Query.HtmlFile,
                      "Writes the history page to FILE: the watch list with each entry's recent days, the "
                      "recurring and relapsed boxes, each test type's share in specification by day, and the "
                      "boxes that failed on the most days")
      ->type_name("FILE");
  history->add_option("--chart", options.Query.ChartFile,
                      "With --box: draws the box's values and limits into FILE (.png or .svg)")
      ->type_name("FILE");
  history->add_option("--test", options.Query.TestName, "Only this test (any case), e.g. \"Geophone leakage\"")
      ->type_name("NAME");
  history->add_option("--since", since, "Only reports of this date or later")->type_name("DD-MM-YYYY");
  history->add_option("--json", options.Query.JsonFile, "Writes the answer as JSON to FILE (- for standard output)")
      ->type_name("FILE");

  // app.exit prints help or the version and returns its exit code (0 for these two). Any other
  // parse error becomes a usage error with CLI11's message.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }

  // Push is checked first so that a push run is judged by its own rules and never by the query
  // rules below.
  if (push->parsed()) {
    if (!kServerHistoryAvailable) return UsageError("history push is not available in the Windows build");
    // A FILE given between "history" and "push" would be taken as the query's database, so it is
    // refused here.
    if (!options.Query.Database.empty()) return UsageError("history push takes FILE and URI after push");
    if (IsServerLocation(options.Push.File)) {
      return UsageError("history push copies a history file: \"" + ShownLocation(options.Push.File) + "\" is a URI");
    }
    options.PushCommand = true;
    return std::nullopt;
  }
  if (history->parsed()) {
    if (options.Query.Database.empty()) return UsageError("history: FILE is required");
    // A server location only makes sense where the server history is built in; elsewhere it is
    // refused before any connection is tried.
    if (!kServerHistoryAvailable && IsServerLocation(options.Query.Database)) {
      return UsageError("a PostgreSQL history is not available in the Windows build");
    }
    options.HistoryCommand = true;
    // Each history subcommand path returns before the settings, --set and --chart-size are read,
    // so errors in those are not reported for history queries.
    if (options.Query.Watch && options.Query.Box) return UsageError("--watch and --box cannot be given together");
    if (!options.Query.HtmlFile.empty() && (options.Query.Watch || options.Query.Box)) {
      return UsageError("--html is the history page: give it without --box and --watch");
    }
    if (!options.Query.ChartFile.empty()) {
      if (!options.Query.Box) return UsageError("--chart needs --box");
      // The chart format is chosen by the file name's ending, in any case, so "Box.PNG" is
      // accepted.
      if (!EndsWithNoCase(options.Query.ChartFile, ".png") && !EndsWithNoCase(options.Query.ChartFile, ".svg")) {
        return UsageError("--chart takes a file name ending in .png or .svg, not \"" + options.Query.ChartFile + "\"");
      }
    }
    if (!since.empty()) {
      // SortableDay yields "YYYY-MM-DD" from "DD-MM-YYYY", or an empty string when the date cannot
      // be read.
      options.Query.SinceDay = SortableDay(since);
      if (options.Query.SinceDay.empty()) return UsageError("--since takes a date DD-MM-YYYY, not \"" + since + "\"");
    }
    return std::nullopt;
  }
  if (options.Paths.empty()) return UsageError("PATH is required");
  if (!kServerHistoryAvailable && IsServerLocation(options.HistoryFile)) {
    return UsageError("a PostgreSQL history is not available in the Windows build");
  }
  options.Crew = crewOption->count() > 0 ? crew : MachineName();
  if (!ReadChartSize(chartSize, options.ChartWidth, options.ChartHeight)) {
    return UsageError("--chart-size takes WxH with sides of 1 to " + std::to_string(kLargestChartSide) +
                      " pixels, not \"" + chartSize + "\"");
  }
  options.Jobs = jobs;
  // When no --settings was given, the settings file in the current folder is used if it is an
  // ordinary file.
  if (settingsFile.empty() && IsOrdinaryFile(kSettingsFileName)) settingsFile = kSettingsFileName;
  options.RunSettings = settingsFile.empty() ? DefaultSettings() : ReadSettingsFile(settingsFile);
  // The assignments are applied in the order given, so a later --set of the same field wins; the
  // first failing one ends the parse.
  for (const std::string& assignment : sets) {
    const std::string problem = ApplySet(assignment, options.RunSettings);
    if (!problem.empty()) return UsageError(problem);
  }
  return std::nullopt;
}

}  // namespace vorna
