// The checkpoints of the command for its tests. Inside a recording: after
// VORNA_STOP_AFTER_REPORTS reports are written in the open transaction, it
// creates the file VORNA_STOP_MARKER and waits there to be killed, or, when
// VORNA_STOP_UNTIL names a file, until that file exists and then goes on
// (while it waits, its test takes the history's server away). After a
// report is read: when its path is VORNA_CHANGE_AFTER_READING, a line is
// appended to it, as a copy still under way would.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/analysis_checkpoint.h"
#include "history/recording_checkpoint.h"

namespace vorna {

void ReportRecorded(std::size_t written) {
  const char* after = std::getenv("VORNA_STOP_AFTER_REPORTS");
  const char* marker = std::getenv("VORNA_STOP_MARKER");
  if (after == nullptr || marker == nullptr || std::to_string(written) != after) return;
  if (std::FILE* file = std::fopen(marker, "w")) std::fclose(file);
  const char* until = std::getenv("VORNA_STOP_UNTIL");
  if (until == nullptr) {
    for (;;) pause();
  }
  while (access(until, F_OK) != 0) usleep(10000);
}

void ReportRead(const std::string& path) {
  const char* changed = std::getenv("VORNA_CHANGE_AFTER_READING");
  if (changed == nullptr || path != changed) return;
  if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
    std::fputs("  9999  1001   900   900   900   900\r\n", file);
    std::fclose(file);
  }
}

}  // namespace vorna
