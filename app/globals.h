#pragma once
// Process-wide state established at start-up and used by every window of the program.
#include "platform/types.h"

extern const char appName[];  // "Vorn": the main window class and every message box's caption
// "vorn": the folders of the settings and the database, the prefix of messages on standard error.
extern const char appShortName[];
extern HINSTANCE appInstance;
extern HWND mainWindow;       // 0 until the main window exists
extern HFONT ledFont;         // face "CDFONT"
extern HFONT labelFont;       // "Helv", height 8, weight 700
extern HACCEL shortcuts;      // "CDACCEL"

// The five modeless dialogs, 0 while closed; the main window procedure stores them and each
// dialog sets its own back to 0 when it closes. (`browserDialog` is in database/browser.h.)
extern HWND volumeDialog;
extern HWND programDialog;
extern HWND editDialog;
extern HWND newDiscDialog;
