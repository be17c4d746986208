#pragma once
// MessageBox as a dialog built at run time: the icon, the wrapped text and a row of buttons.
#include "platform/gdi.h"
#include "platform/user.h"

namespace platform::user::dialog {

// Runs the box modally over owner (0: none) and returns the button chosen. Enter presses the
// default button; Escape and Close give IDCANCEL where there is a Cancel button, IDOK in a box
// with OK alone, and nothing in a Yes/No box.
int showMessageBoxDialog(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The four icons of the era, 32 x 32 with (x, y) the top-left corner.
void drawMessageIcon(HDC dc, int x, int y, UINT iconType);

}  // namespace platform::user::dialog
