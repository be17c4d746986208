#pragma once
// The About box "CDABOUT": the icon, the name and version, and "Ok". Run modally with DialogBox;
// Ok, Enter and Escape end it with 0.
#include "platform/types.h"

BOOL aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
