#pragma once
// The run over the inputs: each file opened once and analysed by the core
// with the run's settings, several files at once, the results in input
// order whatever the number of workers.

#include <functional>
#include <string>
#include <vector>

#include "base/joined_threads.h"
#include "cli/file_report.h"
#include "cli/input_walk.h"
#include "io/file_reader.h"
#include "settings/settings_record.h"

namespace vorna {

// The reason given for a report whose size or time of writing changed
// between the start and the end of its analysis.
inline constexpr const char* kChangedWhileReadText = "changed while it was read; not analysed";

struct AnalysisRunOptions {
  // Workers at once (at least one): files side by side, and the parts of a
  // large report with the workers the files leave over.
  int Jobs = 1;
  // Without it the out-of-spec boxes are only counted, so memory does not
  // grow with a report (for a run whose outputs name no box).
  bool KeepBoxes = true;
  // Every box's values kept (for the history).
  bool KeepBoxValues = false;
  // When set, takes each analysed report's fingerprint through the handle
  // its analysis read it by (FileReport::Fingerprint); empty text when the
  // file cannot be read again.
  std::function<std::string(const FileReader&)> Fingerprint;
  // How the workers are started (null: the usual way); see joined_threads.h.
  ThreadStarter StartThread = nullptr;
};

// Analyses `inputs` and returns one report per input, in input order. An
// input with a Problem is not opened: it comes back unreadable with that
// reason. Each file is opened once, and its size and time of writing are
// compared at the end with those at the start: a report that changed in
// between comes back unreadable (kChangedWhileReadText). Shows progress on
// standard error as Progress allows. Workers that cannot start leave their
// files to those that did, or to this thread; a failure the run cannot
// absorb (memory running out) is thrown here once every worker has ended.
std::vector<FileReport> AnalyseInputs(const std::vector<InputFile>& inputs, const Settings& settings,
                                      const AnalysisRunOptions& options);

}  // namespace vorna
