#pragma once
// The About box "CDABOUT".
#include "platform/types.h"

BOOL aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
