// Open: choose a report, check it, analyse its channels and draw its chart.
#include "app/loaded_test.h"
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
#include "settings/settings_file.h"
#include "testfile/analysis.h"
#include "testfile/prepared_report.h"
#include "testfile/record_pass.h"

namespace vorna {
namespace {

void ShowMessage(const std::string& text, const char* caption) {
  MessageBoxA(nullptr, text.c_str(), caption, MB_OK);
}

void ShowReportButton(bool shown) {
  ShowWindow(GetDlgItem(MainWindow, kReportButton), shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

void OpenTest() {
  std::string filter = "VORNA Test Files |*.*";
  TestFileName = SHOWOPEN(nullptr, filter, "Select File To Open", LastTestFolder);
  if (TrimBlanks(TestFileName).empty()) return;

  ShowReportButton(false);
  // Before the file is examined, so the next dialog starts here whatever happens.
  LastTestFolder = FolderOfPath(TestFileName);
  SettingsRecord.TestFileFolderField = FolderFieldOf(LastTestFolder);

  // A ".TXT" copy made here is deleted when `report` goes, on every way out.
  PreparedReport report = PrepareReport(TestFileName);
  TestFileName = report.TestFileName;
  AnalysisResult analysis;
  ReportHeader header;
  {
    // Closed before any message shows.
    const FileReader file(report.ReadPath);
    std::string readError;  // a file that cannot be read shows as no report
    header = ReadReportHeaderFile(file, report.Ends, readError);
    if (header.IsReport) {
      TestName = header.TestName;
      ReadLimitBoxes();
      analysis = AnalyseRecordsFile(file, report.Ends, header, SettingsRecord);
    }
  }
  if (!header.IsReport) {
    ShowMessage(std::string(kNotAReportMessage), kProgramTitle);
    return;
  }
  // A bar count outside 10..30 was counted as 20: the settings say so too.
  if (analysis.Statistics.BarCount != 0) SettingsRecord.HistogramBars = analysis.Statistics.BarCount;
  if (analysis.Outcome != AnalysisOutcome::Analysed) {
    ShowMessage(analysis.Message, kProgramTitle);
    return;
  }
  OutOfSpecReport = OutOfSpecListText(TestName, TestFileName, analysis.OutOfSpecBoxes);

  DrawMainChart(GetDlgItem(MainWindow, kChartArea), ChartInputOf(analysis));
  ChartDrawn = true;

  report.Copy.Remove();
  if (analysis.OutOfSpecFound()) ShowReportButton(true);
}

}  // namespace vorna
