/*
 * Describes what one Open of a report should end in and checks that against the running program.
 * Each of the three factories sets one kind of expectation on an otherwise default OpenOutcome.
 * OpenAndCheck clicks Open, chooses the file in the dialog, then checks for the expected message
 * or chart. EndWritesSettings ends the program and checks the settings file it wrote.
 * DefaultsAfterOpenIn gives the record expected after Opens in one folder.
 */
#include "tests/e2e/open_outcome_win.h"

#include "settings/settings_file.h"

namespace e2e {
namespace {

constexpr std::uint32_t kBarGreen = 0x00FF00;
const char* const kOpenTitle = "Select File To Open";

}  // namespace

OpenOutcome OpenOutcome::Message(std::string text) {
  OpenOutcome outcome;
  outcome.message = std::move(text);
  return outcome;
}

OpenOutcome OpenOutcome::Chart(bool bars, bool reportButton) {
  OpenOutcome outcome;
  outcome.bars = bars;
  outcome.reportButton = reportButton;
  return outcome;
}

OpenOutcome OpenOutcome::AnyChart() {
  OpenOutcome outcome;
  outcome.anyChart = true;
  return outcome;
}

void OpenAndCheck(const Program& program, const std::string& path, const OpenOutcome& expected,
                  const std::string& label) {
  program.Click(kOpenButton);
  program.ChooseInFileDialog(kOpenTitle, path);
  Check(program.Answers(), label + ": the window answers");
  // An empty message means none is expected, so Message("") is checked as a chart.
  if (!expected.message.empty()) {
    HWND box = program.WaitForMessageBox();
    CheckEqual(Program::MessageText(box), expected.message, label + ": message");
    CheckEqual(WindowTextOf(box), "VORNA Test Analyser", label + ": message caption");
    program.CloseMessageBox(box);
    Check(!program.IsVisible(kReportButton), label + ": report button hidden");
  } else {
    Check(program.HasNoMessageBox(), label + ": analysed without a message");
  }
  // AnyChart skips these checks, needing only that no message came; bars count as drawn once more
  // than 500 chart pixels have the bar colour.
  if (expected.message.empty() && !expected.anyChart) {
    Check(program.IsVisible(kReportButton) == expected.reportButton,
          label + (expected.reportButton ? ": report button shown" : ": report button hidden"));
    // The screen shows a repaint a little after the program drew it: poll.
    Check(WaitFor([&] { return (CountColour(program.ChartPixels(), kBarGreen) > 500) == expected.bars; },
                  10000),
          label + (expected.bars ? ": chart with bars" : ": chart without bars"));
  }
  Check(program.Answers(), label + ": the window still answers");
}

void EndWritesSettings(Program& program, const WorkFolder& workingFolder, const vorna::Settings& expected) {
  program.Click(kEndButton);
  DWORD exitCode = 99;
  Check(program.WaitForExit(20000, &exitCode) && exitCode == 0, "End ends the program with code 0");
  const std::string image = ReadFileBytes(workingFolder.File(vorna::kSettingsFileName));
  Check(image.size() == vorna::kSettingsImageSize, "End wrote a settings file of 952 bytes");
  Check(image == vorna::SettingsImage(expected), "the settings file holds the expected record");
  WIN32_FIND_DATAA entry{};
  int entries = 0;
  // Every entry but "." and ".." counts; only the settings file may remain, and a failed search
  // leaves zero, which fails too.
  HANDLE search = FindFirstFileA(workingFolder.File("*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (std::string(entry.cFileName) != "." && std::string(entry.cFileName) != "..") ++entries;
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  Check(entries == 1, "nothing else in the working folder");
}

// The record End should write after Opens from `testFolder` that leave the defaults untouched.
vorna::Settings DefaultsAfterOpenIn(const std::string& testFolder) {
  vorna::Settings settings = vorna::DefaultSettings();
  settings.TestFileFolderField = vorna::FolderFieldOf(testFolder);
  return settings;
}

}  // namespace e2e
