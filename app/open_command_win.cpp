// Open: choose a report, check it, analyse its channels and draw its chart.
#include "app/main_chart_win.h"
#include "app/main_window_commands_win.h"
#include "app/main_window_layout_win.h"
#include "app/main_window_win.h"
#include "app/program_title.h"
#include "base/path_helpers.h"
#include "base/text_helpers.h"
#include "chart/analysis_chart.h"
#include "exports/file_dialogs_win.h"
#include "io/file_reader.h"
#include "settings/settings_record.h"
#include "testfile/analysis.h"
#include "testfile/prepared_report.h"
#include "testfile/record_pass.h"

namespace vorna {
namespace {

void ShowMessage(const std::string& text, const char* caption) {
  MessageBoxA(nullptr, text.c_str(), caption, MB_OK);
}

void ShowReportButton(HWND window, bool shown) {
  ShowWindow(GetDlgItem(window, kReportButton), shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

void OpenTest(HWND window, WindowState& state) {
  std::string filter = "VORNA Test Files |*.*";
  state.TestFileName = SHOWOPEN(nullptr, filter, "Select File To Open", state.LastTestFolder);
  if (TrimBlanks(state.TestFileName).empty()) return;

  ShowReportButton(window, false);
  // Before the file is examined, so the next dialog starts here whatever happens.
  state.LastTestFolder = FolderOfPath(state.TestFileName);
  state.SettingsRecord.TestFileFolderField = FolderFieldOf(state.LastTestFolder);

  // A ".TXT" copy made here is deleted when `report` goes, on every way out.
  PreparedReport report = PrepareReport(state.TestFileName);
  state.TestFileName = report.TestFileName;
  AnalysisResult analysis;
  ReportHeader header;
  {
    // Closed before any message shows.
    const FileReader file(report.ReadPath);
    std::string readError;  // a file that cannot be read shows as no report
    header = ReadReportHeaderFile(file, report.Ends, readError);
    if (header.IsReport) {
      state.TestName = header.TestName;
      ReadLimitBoxes(window, state.SettingsRecord);
      analysis = AnalyseRecordsFile(file, report.Ends, header, state.SettingsRecord);
    }
  }
  if (!header.IsReport) {
    ShowMessage(std::string(kNotAReportMessage), kProgramTitle);
    return;
  }
  // A bar count outside 10..30 was counted as 20: the settings say so too.
  if (analysis.Statistics.BarCount != 0) state.SettingsRecord.HistogramBars = analysis.Statistics.BarCount;
  if (analysis.Outcome != AnalysisOutcome::Analysed) {
    ShowMessage(analysis.Message, kProgramTitle);
    return;
  }
  state.OutOfSpecReport = OutOfSpecListText(state.TestName, state.TestFileName, analysis.OutOfSpecBoxes);

  DrawMainChart(GetDlgItem(window, kChartArea), ChartInputOf(analysis));
  state.ChartDrawn = true;

  report.Copy.Remove();
  if (analysis.OutOfSpecFound()) ShowReportButton(window, true);
}

}  // namespace vorna
