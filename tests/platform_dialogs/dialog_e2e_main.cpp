// A modal dialog in a real window (the sdl host) for the end-to-end test: a name field and OK.
// Enter runs the default button, which writes the field's text to DIALOG_OUT and shows a message
// box. Progress lines go to DIALOG_LOG: "field <x> <y>" (the field's centre in dialog client
// pixels), "ready", "box <answer>" and "result <dialog result>".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dialogs.h"
#include "platform/user.h"

namespace {

constexpr int kField = 101;
std::string logPath;
std::string outPath;

void logLine(const std::string& line) {
  std::ofstream(logPath, std::ios::app) << line << "\n";
}

const DialogItemTemplate kItems[] = {
    {"static", "&Name:", -1, SS_LEFT, 8, 10, 28, 8},
    {"edit", "", kField, WS_BORDER | WS_TABSTOP, 40, 8, 100, 12},
    {"button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 6, 40, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 150, 24, 40, 14},
};
const DialogTemplate kTemplate{"Dialog Test", "Helv", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                               20, 20, 200, 46, kItems, 4};

BOOL proc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT r;
      HWND field = GetDlgItem(dialog, kField);
      GetWindowRect(field, &r);
      POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ScreenToClient(dialog, &centre);
      logLine("field " + std::to_string(centre.x) + " " + std::to_string(centre.y));
      logLine("ready");
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == IDOK) {
        char text[128];
        GetDlgItemText(dialog, kField, text, sizeof text);
        std::ofstream(outPath) << text << "\n";
        // A message box over the dialog, answered with Enter by the test.
        MessageBeep(MB_ICONEXCLAMATION);
        logLine("box " + std::to_string(MessageBox(dialog, "Saved.", "Dialog Test Result", MB_OK | MB_ICONEXCLAMATION)));
        EndDialog(dialog, IDOK);
      } else if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int main() {
  const char* log = std::getenv("DIALOG_LOG");
  const char* out = std::getenv("DIALOG_OUT");
  if (!log || !out) {
    std::fprintf(stderr, "usage: DIALOG_LOG=<file> DIALOG_OUT=<file> dialog_e2e\n");
    return 2;
  }
  logPath = log;
  outPath = out;
  platform::user::start();
  platform::user::registerDialogClasses();
  int result = DialogBoxIndirect(0, &kTemplate, 0, proc);
  logLine("result " + std::to_string(result));
  return result == IDOK ? 0 : 1;
}
