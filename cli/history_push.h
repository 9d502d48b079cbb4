#pragma once
// `vorna-analyse history push FILE URI`: a crew's history file copied into
// the office's history.

#include "cli/options.h"

namespace vorna {

// Copies every report of the history file options.File into the history
// at options.Location in one transaction, and says on standard output how
// many were added. The file is checked whole first; a damaged file, a file
// that is not a history, or one with reports of no crew when no crew is
// given, changes nothing. Returns the exit code: 0, or 2 with one line on
// standard error naming the file or the location.
int RunHistoryPush(const HistoryPushOptions& options);

}  // namespace vorna
