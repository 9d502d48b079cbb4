/*
 * Runs the main window as a modal dialog with the shared WindowState. At initialisation the
 * handler sets the icon and heading fonts, creates the chart bitmap for the chart control and
 * fills the limit boxes. After that it sends each button to its command function. The chart bitmap
 * is painted on every WM_DRAWITEM for the chart control and destroyed only after the dialog has
 * ended.
 */
#include "app/main_window_win.h"

#include "app/main_window_commands_win.h"
#include "app/main_window_layout_win.h"
#include "app/settings_boxes_win.h"
#include "app/settings_dialog_win.h"
#include "chart/chart_bitmap_win.h"
#include "win/dialog_base_win.h"

namespace vorna {
namespace {

constexpr int kIconResource = 103;

void SetProgramIcon(HWND window) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // One icon resource is loaded at 32 and at 16 pixels, for the big and the small window icon.
  auto large = static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, 32, 32, 0));
  auto small = static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, 16, 16, 0));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

class MainWindowDialog : public DialogBase {
 public:
  explicit MainWindowDialog(WindowState& state) : state_(state) {}

 protected:
  INT_PTR OnInitDialog(HWND window) override {
    SetProgramIcon(window);
    SetHeadingFont(window, {kTestLimitsHeading, kDisplayRangesHeading});
    // Created before the dialog shows, so the first WM_DRAWITEM already has a bitmap to paint.
    MainChartBitmap().Create(GetDlgItem(window, kChartArea));
    FillSettingsBoxes(window, EditedIn::MainWindow, state_.SettingsRecord);
    // Stays hidden until an Open finds channels out of specification.
    ShowWindow(GetDlgItem(window, kReportButton), SW_HIDE);
    // Like every other message, 0: the dialog manager then gives no control
    // the focus of its own accord.
    return 0;
  }

  void OnCommand(HWND window, int id) override {
    switch (id) {
      case kOpenButton:
        OpenTest(window, state_);
        break;
      case kEndButton:
        // Saves the record as it stands; the main window's limit boxes reach it only through
        // ReadLimitBoxes, which Open calls.
        SaveWindowSettings(state_);
        EndDialog(window, 0);
        break;
      case kBmpButton:
        SaveChartBitmap(state_);
        break;
      case kPrintButton:
        PrintChart();
        break;
      case kSettingsButton:
        ShowSettingsDialog(window, state_);
        break;
      case kReportButton:
        ShowOutOfSpecReport(state_);
        break;
      default:
        break;
    }
  }

  void OnDrawItem(const DRAWITEMSTRUCT& item) override {
    if (item.CtlID == kChartArea) MainChartBitmap().PaintInto(item.hDC);
  }

 private:
  WindowState& state_;
};

}  // namespace

void BuildMainWindow(HWND owner, WindowState& state) {
  MainWindowDialog dialog(state);
  dialog.Run(owner, MainWindowSpec(), MainWindowControls(), true);
  // Released only after Run returns, once no further paint can need it.
  MainChartBitmap().Destroy();
}

void ReadLimitBoxes(HWND mainWindow, Settings& record) {
  ReadSettingsBoxes(mainWindow, EditedIn::MainWindow, record);
}

}  // namespace vorna
