/*
 * Brings the program up in a fixed order, runs its message loop, and can reset its globals for
 * another start. The fonts and settings come before the window because its creation handler uses
 * them, and the timer comes after it because it needs the handle. processMessage is both the body
 * of the loop and the step handed to the platform, so both treat shortcuts and dialogs alike.
 */
#include "app/startup.h"

#include <cstring>

#include "app/globals.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/menu_state.h"
#include "app/remote_commands.h"
#include "app/settings.h"
#include "app/store_hooks.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "transport/player_state.h"
#include "transport/window_title.h"

namespace {

void registerMainWindowClass() {
  WNDCLASS windowClass{};
  windowClass.style = 0;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = appInstance;
  windowClass.hIcon = LoadIcon(appInstance, "CDICON");
  windowClass.hCursor = LoadCursor(0, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  windowClass.lpszMenuName = nullptr;
  // FindWindow looks for this class name, both in startUp and when a remote command is sent.
  windowClass.lpszClassName = appName;
  RegisterClass(&windowClass);
}

void createFonts() {
  LOGFONT description{};
  std::strcpy(description.lfFaceName, "CDFONT");
  ledFont = CreateFontIndirect(&description);

  // Cleared so that nothing from the first font's description carries over into the second.
  description = LOGFONT{};
  description.lfHeight = 8;
  description.lfWeight = 700;
  std::strcpy(description.lfFaceName, "Helv");
  labelFont = CreateFontIndirect(&description);
}

}  // namespace

bool startUp(HINSTANCE instance, HINSTANCE previous, int showCommand, int& exitCode) {
  exitCode = 0;
  appInstance = instance;
  if (previous != 0) {
    // Bring the running player forward and leave everything else alone.
    HWND running = FindWindow(appName, nullptr);
    if (running != 0) ShowWindow(running, SW_SHOWNORMAL);
    return false;
  }

  registerMainWindowClass();
  // The platform draws every control in the three-dimensional style already, so there is no
  // library to register with here; switching on the dialog classes now gives the very first
  // message box (a missing digit font) the same look as every later one.
  platform::user::registerDialogClasses();

  // A missing digit font is reported, but start-up goes on.
  if (AddFontResource("cdfont.fon") == 0) {
    MessageBox(0, "Unable to load CDFONT.FON", appName, MB_ICONEXCLAMATION);
  }
  createFonts();

  std::strcpy(currentDisc.lengthText, "00:00");

  // Connected before the database is opened, so that the store's failure box is in place by then.
  connectStoreToWindows();
  readDataFileSetting();
  // exitCode is still 0 when start-up ends here.
  if (!openDatabase()) return false;
  readDiscCount();
  closeDatabase();

  readSettings();

  creatingWindow = 1;
  CreateWindow(appName, untitledCaption, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, appInstance, nullptr);
  // mainWindow is set by the WM_CREATE handler, which runs inside CreateWindow; that is why the
  // returned handle isn't needed.
  if (mainWindow == 0) return false;
  platform::instance::setMainWindow(mainWindow);
  acceptRemoteCommands();
  ShowWindow(mainWindow, showCommand);

  platform::setProblemHandler(showSourceProblemLater);
  shortcuts = LoadAccelerators(appInstance, "CDACCEL");
  SetTimer(mainWindow, 1, timerval, pollDrive);
  platform::user::setMessageStep(processMessage);
  return true;
}

void processMessage(MSG& message) {
  // Shortcuts win over the dialogs, so a key in the accelerator table never reaches a dialog's
  // field as text.
  if (shortcuts != 0 && mainWindow != 0 && TranslateAccelerator(mainWindow, shortcuts, &message)) return;
  for (HWND dialog : {volumeDialog, programDialog, editDialog, newDiscDialog, browserDialog}) {
    if (dialog != 0 && IsDialogMessage(dialog, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessage(&message);
}

int runMessageLoop() {
  MSG message{};
  while (GetMessage(&message, 0, 0, 0)) processMessage(message);
  // GetMessage returns 0 for the quit message, whose wParam is the value onDestroy gave to
  // PostQuitMessage.
  return message.wParam;
}

// Only forgets the handles and destroys nothing, so the window and fonts must be released
// beforehand.
void resetShellGlobals() {
  appInstance = 0;
  mainWindow = 0;
  ledFont = 0;
  labelFont = 0;
  shortcuts = 0;
  volumeDialog = 0;
  programDialog = 0;
  editDialog = 0;
  newDiscDialog = 0;
  browserDialog = 0;
  creatingWindow = 1;
  resetLayoutGlobals();
  resetSettingsToDefaults();
}
