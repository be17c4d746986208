#pragma once
// The dialog manager's record of each dialog window, shared by the files of platform/user/dialog.
#include "platform/dialogs.h"
#include "platform/gdi.h"

namespace platform::user::dialog {

// The class name of dialog windows (the classic one).
constexpr const char* kDialogClass = "#32770";

struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = 0;       // created from the template, deleted with the dialog
  int baseX = 0;        // dialog base units in pixels
  int baseY = 0;
  bool modal = false;
  bool ended = false;
  int result = 0;
  HWND lastFocus = 0;   // the control that had the focus when the dialog was deactivated
  WORD defaultId = 0;   // DM_SETDEFID; 0 = IDOK
};

// Null for a window that is not a live dialog.
DialogState* stateOf(HWND dialog);
// The dialog window that control belongs to (itself when it is a dialog), else 0.
HWND dialogOf(HWND window);

// Gives control the focus as the dialog manager does: an edit control's whole text is selected,
// and a push button that takes the focus shows the default frame while it has it.
void focusControl(HWND control);
// The thick default frame goes to focus when it is a push button, else back to the dialog's
// default button.
void showDefaultFor(HWND dialog, HWND focus);

// Drops the record of a dialog being destroyed (and its font).
void forget(HWND dialog);

// Window procedure of the dialog class (the default dialog handling around the DLGPROC).
LRESULT dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Base units of a font: (average character width, height).
void baseUnitsOf(HFONT font, int* baseX, int* baseY);

}  // namespace platform::user::dialog
