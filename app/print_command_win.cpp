// Print: the chart on one landscape page, stretched to the printable area.
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include "app/main_window_commands_win.h"
#include "app/program_title.h"
#include "chart/chart_bitmap_win.h"

namespace vorna {
namespace {

// PD_RETURNDC hands back the printer DC. PD_USEDEVMODECOPIESANDCOLLATE leaves copies and collation
// to the device mode. PD_ENABLEPRINTHOOK makes the dialog call lpfnPrintHook.
constexpr DWORD kPrintDialogFlags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS |
                                    PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE |
                                    PD_ENABLEPRINTHOOK;

// Returning zero for every other message lets the default dialog procedure handle it.
UINT_PTR CALLBACK BringPrintDialogToFront(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetForegroundWindow(dialog);
    return TRUE;
  }
  return 0;
}

// The global memory blocks the print dialog hands back, freed on every path.
class PrintDialogResult {
 public:
  PRINTDLGA request{};
  // Runs on every return from PrintChart, including a cancelled dialog or a failed StartDocA. When
  // printing went ahead, it runs after EndDoc.
  ~PrintDialogResult() {
    if (request.hDC != nullptr) DeleteDC(request.hDC);
    if (request.hDevMode != nullptr) GlobalFree(request.hDevMode);
    if (request.hDevNames != nullptr) GlobalFree(request.hDevNames);
  }
};

// Turns the page to landscape through the printer's device mode; a driver
// without an orientation setting keeps its own.
void SetLandscape(PRINTDLGA& request) {
  if (request.hDevMode == nullptr || request.hDevNames == nullptr) return;
  auto* names = static_cast<DEVNAMES*>(GlobalLock(request.hDevNames));
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(request.hDevMode));
  if (names != nullptr && mode != nullptr) {
    // wDeviceOffset counts characters from the start of the DEVNAMES block to the printer name.
    char* printerName = reinterpret_cast<char*>(names) + names->wDeviceOffset;
    HANDLE printer = nullptr;
    if (OpenPrinterA(printerName, &printer, nullptr)) {
      mode->dmOrientation = DMORIENT_LANDSCAPE;
      mode->dmFields |= DM_ORIENTATION;
      // Merges the orientation into the driver's settings and writes the result back into the same
      // block.
      DocumentPropertiesA(nullptr, printer, printerName, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
      ClosePrinter(printer);
    }
    // Applies the changed mode to the dialog's DC; PrintChart calls this before StartDocA, so the
    // page starts in landscape.
    ResetDCA(request.hDC, mode);
  }
  if (mode != nullptr) GlobalUnlock(request.hDevMode);
  if (names != nullptr) GlobalUnlock(request.hDevNames);
}

void CopyChartOntoPage(HDC printer) {
  const ChartBitmap& chart = MainChartBitmap();
  if (!chart.valid()) return;
  GdiFlush();
  const BITMAPINFO info = Rgb24BitmapInfo(chart.width(), chart.height());
  SetStretchBltMode(printer, COLORONCOLOR);
  // Fills HORZRES by VERTRES, the printable area in device pixels, without keeping the aspect
  // ratio: a 600 by 400 chart on a 6600 by 5100 area grows 11 times across and 12.75 times down.
  StretchDIBits(printer, 0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES), 0,
                0, chart.width(), chart.height(), chart.bits(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

void PrintChart() {
  PrintDialogResult result;
  PRINTDLGA& request = result.request;
  request.lStructSize = sizeof(request);
  request.Flags = kPrintDialogFlags;
  request.lpfnPrintHook = BringPrintDialogToFront;
  if (!PrintDlgA(&request) || request.hDC == nullptr) return;

  SetLandscape(request);
  DOCINFOA document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = kProgramTitle;
  // Nothing is printed if the job cannot start, and EndDoc is called only for a job that started.
  if (StartDocA(request.hDC, &document) <= 0) return;
  if (StartPage(request.hDC) > 0) {
    CopyChartOntoPage(request.hDC);
    EndPage(request.hDC);
  }
  EndDoc(request.hDC);
}

}  // namespace vorna
