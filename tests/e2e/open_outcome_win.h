#pragma once
// What an Open of any file must end in: the program's own message box with
// its exact text, or a chart; either way a window that still answers. And
// what End must still do afterwards: end the program and write a settings
// file that reads back.

#include <string>

#include "settings/settings_record.h"
#include "tests/e2e/scenario_library_win.h"

namespace e2e {

struct OpenOutcome {
  std::string message;        // the message box's text; empty for a chart
  bool bars = false;          // a chart: green bars drawn (else none at all)
  bool reportButton = false;  // a chart: some box out of specification
  bool anyChart = false;      // a chart whatever it shows

  static OpenOutcome Message(std::string text);
  static OpenOutcome Chart(bool bars, bool reportButton);
  static OpenOutcome AnyChart();
};

// Opens `path` through the real open dialog and checks `expected`: the
// message box (then closed), or the chart, the report button and no
// message. `label` names the case in what is printed.
void OpenAndCheck(const Program& program, const std::string& path, const OpenOutcome& expected,
                  const std::string& label);

// Presses End and checks that the program ends with code 0 and that the
// settings file in `workingFolder` is 952 bytes holding `expected`, and is
// the only file there.
void EndWritesSettings(Program& program, const WorkFolder& workingFolder, const vorna::Settings& expected);

// The defaults with `testFolder` as the folder of the last test file, as
// End writes them after Opens in that folder with the boxes untouched.
vorna::Settings DefaultsAfterOpenIn(const std::string& testFolder);

}  // namespace e2e
