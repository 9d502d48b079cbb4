// Reports as they arrive from field recorders, USB sticks and mail: whatever
// the bytes, the name or the state of the file, an Open ends in the
// program's own message or a chart, the window keeps answering, no file in
// the report's folder is changed or added, and End still writes the settings.

#include "tests/e2e/folder_snapshot_win.h"
#include "tests/e2e/hostile_files_win.h"
#include "tests/e2e/open_outcome_win.h"
#include "tests/e2e/scenario_library_win.h"
#include "tests/e2e/window_close_action_win.h"

using namespace e2e;

namespace {

const char* const kNotAReport = "Not a valid VORNA Test File";
const char* const kOpenTitle = "Select File To Open";

struct ReportCase {
  std::string name;   // file name in the reports folder
  std::string bytes;  // written as they are
  OpenOutcome expected;
};

std::vector<ReportRow> ExtremeValueRows() {
  return {{"701", {"1e999", "-1e-999", std::string(10000, '9'), "900"}},
          {"702", {"900", "900", "900", "900"}}};
}

std::string NulInEveryField() {
  std::string text = ReportText("Geo" + std::string(1, '\0') + "phone resistance",
                                {{"5" + std::string(1, '\0') + "01", {"900.0", "9" + std::string(1, '\0') + "05.2",
                                                                     "910.0", "899.5"}}});
  for (const char* field : {"Crew", "03/14"}) {
    const std::size_t at = text.find(field);
    text.insert(at + 1, 1, '\0');
  }
  return text;
}

// The sixteen test names of the table, each with one byte changed: a
// letter's case at a place that moves along the name, or a blank made an
// underscore. None may be taken for a known test.
std::vector<ReportCase> ChangedTestNames() {
  const char* const names[] = {
      "Channel gain matching", "Common mode rejection", "Correlator test", "Crossfeed isolation",
      "DC offset",             "Distortion",            "Dynamic range",   "Geophone leakage",
      "Geophone pulse",        "Geophone resistance",   "Ground noise",    "Preamp gain step accuracy",
      "Pulse response",        "Self diagnosis",        "Stacker test",    "System noise"};
  std::vector<ReportCase> cases;
  int index = 0;
  for (const char* name : names) {
    std::string changed = name;
    char& byte = changed[(index * 5) % changed.size()];
    byte = byte == ' ' ? '_' : static_cast<char>(byte ^ 0x20);
    cases.push_back({"changed_" + std::to_string(index++) + ".txt", ReportText(changed, InSpecRows()),
                     OpenOutcome::Message("Unknown Test type " + changed)});
  }
  return cases;
}

// A name that makes the report's full path 259 characters, the longest a
// path may be; its ".TXT" copy would be longer.
std::string NameOfFullLength(const WorkFolder& folder, char letter) {
  return std::string(259 - folder.path().size() - 4, letter) + ".txt";
}

std::string WithLineFeedsAlone(const std::string& text) {
  std::string converted;
  for (char byte : text) {
    if (byte != '\r') converted += byte;
  }
  return converted;
}

// Creates the file at `path`, whose name has characters outside the ANSI
// code page, holding `bytes`.
void WriteWideNamedFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool made = file != INVALID_HANDLE_VALUE &&
                    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!made) throw ScenarioFailure("cannot create a file with a wide name");
}

// Opens a wide path through the dialog: its name box gets the wide text.
void OpenWide(const Program& program, const std::wstring& path) {
  program.Click(kOpenButton);
  HWND dialog = program.WaitForWindow(kOpenTitle);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(Program::FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                      SMTO_ABORTIFHUNG, 5000, &result);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  program.WaitForWindowGone(kOpenTitle);
  program.Sync();
}

void CheckSame(const FolderSnapshot& before, const FolderSnapshot& after, const std::string& what) {
  const std::string difference = SnapshotDifference(before, after);
  Check(difference.empty(), what + (difference.empty() ? "" : "\n" + difference.substr(0, difference.size() - 1)));
}

}  // namespace

SCENARIO(hostile_reports_give_a_message_or_a_chart_and_leave_the_folder_alone) {
  WorkFolder working("hostile-working");
  WorkFolder reports("hostile-reports");
  const std::string lineFeedsAlone = WithLineFeedsAlone(ReportText("Geophone resistance", InSpecRows()));
  std::vector<ReportCase> cases = {
      {"extreme_values.txt", ReportText("Geophone resistance", ExtremeValueRows()), OpenOutcome::Chart(true, true)},
      {"headers_only.txt", ReportText("Geophone resistance", {}), OpenOutcome::Chart(false, false)},
      {"noise.bin", NoiseBytes(65536, 14), OpenOutcome::Message(kNotAReport)},
      {"nul_fields.txt", NulInEveryField(), OpenOutcome::Message("Unknown Test type Geo")},
      {"ctrl_z_first.txt", "\x1A" + ReportText("Geophone resistance", InSpecRows()), OpenOutcome::Message(kNotAReport)},
      {NameOfFullLength(reports, 'c'), ReportText("Geophone resistance", InSpecRows()), OpenOutcome::Chart(true, false)},
      // Its ".TXT" copy cannot be made: the path would be too long.
      {NameOfFullLength(reports, 'f'), lineFeedsAlone, OpenOutcome::Chart(true, false)},
      {"caf\xE9_\xFF.txt", ReportText("Geophone resistance", InSpecRows()), OpenOutcome::Chart(true, false)},
      // The user's own file, and a folder, stand where the ".TXT" copy would go.
      {"copy_taken.txt", lineFeedsAlone, OpenOutcome::Chart(true, false)},
      {"copy_taken.txt.TXT", "the user's own notes\r\n", OpenOutcome::Message(kNotAReport)},
      {"copy_folder.txt", lineFeedsAlone, OpenOutcome::Chart(true, false)},
  };
  for (ReportCase& changed : ChangedTestNames()) cases.push_back(std::move(changed));
  for (const ReportCase& report : cases) WriteFileBytes(reports.File(report.name), report.bytes);
  if (!CreateDirectoryA(reports.File("copy_folder.txt.TXT").c_str(), nullptr)) {
    throw ScenarioFailure("cannot create a folder");
  }
  // One line of 100 MB: the identification, then zero bytes (sparse).
  MakeSparseFile(reports.File("one_line_100mb.txt"), "V.ORNA-4 SYSTEM TEST", 100u << 20);
  cases.push_back({"one_line_100mb.txt", "", OpenOutcome::Message("Unknown Test type ")});
  // A name outside the ANSI code page reaches the program as question marks.
  const std::wstring wideFolder(reports.path().begin(), reports.path().end());
  WriteWideNamedFile(wideFolder + L"\x043E\x0442\x0447\x0451\x0442.txt",
                     ReportText("Geophone resistance", InSpecRows()));

  const FolderSnapshot before = TakeSnapshot(reports.path());
  Program program(working.path());
  for (const ReportCase& report : cases) {
    OpenAndCheck(program, reports.File(report.name), report.expected, report.name.substr(0, 40));
  }
  OpenWide(program, wideFolder + L"\x043E\x0442\x0447\x0451\x0442.txt");
  HWND box = program.WaitForMessageBox();
  CheckEqual(Program::MessageText(box), kNotAReport, "a name outside the code page: message");
  program.CloseMessageBox(box);
  Check(program.Answers(), "a name outside the code page: the window answers");

  CheckSame(before, TakeSnapshot(reports.path()), "no file in the reports folder changed or added");
  EndWritesSettings(program, working, DefaultsAfterOpenIn(reports.path()));
}

// The open dialog insists that the chosen file exists, so a file that goes
// "between the dialog and the read" is made to go at the one instant that
// lies between them: while the dialog is being destroyed, after its check,
// on the program's own thread, before the program reads anything.
SCENARIO(reports_locked_gone_or_turned_into_a_folder_at_the_read) {
  WorkFolder working("state-working");
  WorkFolder reports("state-reports");
  for (const char* name : {"locked.txt", "vanishing.txt", "turned_folder.txt", "afterwards.txt"}) {
    WriteFileBytes(reports.File(name), ReportText("Geophone resistance", InSpecRows()));
  }
  FolderSnapshot before = TakeSnapshot(reports.path());
  Program program(working.path());
  {
    LockedFile lock(reports.File("locked.txt"));
    OpenAndCheck(program, reports.File("locked.txt"), OpenOutcome::Message(kNotAReport),
                 "held by another program");
  }
  struct Vanishing {
    const char* name;
    CloseAction action;
    const char* label;
  };
  for (const Vanishing& gone : {Vanishing{"vanishing.txt", CloseAction::DeleteFile, "gone at the read"},
                                Vanishing{"turned_folder.txt", CloseAction::ReplaceByFolder,
                                          "a folder at the read"}}) {
    WindowCloseAction action(program, kOpenTitle, gone.action, reports.File(gone.name));
    OpenAndCheck(program, reports.File(gone.name), OpenOutcome::Message(kNotAReport), gone.label);
    Check(action.Done(), std::string(gone.label) + ": the file went after the dialog's check");
  }
  OpenAndCheck(program, reports.File("afterwards.txt"), OpenOutcome::Chart(true, false),
               "the next report");

  FolderSnapshot after = TakeSnapshot(reports.path());
  Check(after.count("vanishing.txt") == 0, "the vanished report stays gone");
  Check(after.count("turned_folder.txt") == 1 && after["turned_folder.txt"].isFolder,
        "the folder stands in its report's place");
  for (const char* name : {"vanishing.txt", "turned_folder.txt"}) {
    before.erase(name);
    after.erase(name);
  }
  CheckSame(before, after, "no other file in the reports folder changed or added");
  EndWritesSettings(program, working, DefaultsAfterOpenIn(reports.path()));
}

// A folder the program cannot write to: a report there whose lines end in
// line feeds alone gets no ".TXT" copy and is analysed all the same.
SCENARIO(reports_in_a_read_only_folder_are_analysed_and_nothing_is_written_there) {
  WorkFolder working("read-only-working");
  WorkFolder reports("read-only-reports");
  const std::string text = ReportText("Geophone resistance", InSpecRows());
  WriteFileBytes(reports.File("line_feeds.txt"), WithLineFeedsAlone(text));
  WriteFileBytes(reports.File("carriage_returns.txt"), text);
  UnwritableFolder readOnly(reports.path());
  const FolderSnapshot before = TakeSnapshot(reports.path());
  Program program(working.path());
  OpenAndCheck(program, reports.File("line_feeds.txt"), OpenOutcome::Chart(true, false), "line feeds alone");
  OpenAndCheck(program, reports.File("carriage_returns.txt"), OpenOutcome::Chart(true, false),
               "carriage returns");
  CheckSame(before, TakeSnapshot(reports.path()), "nothing written in the read-only folder");
  EndWritesSettings(program, working, DefaultsAfterOpenIn(reports.path()));
}
