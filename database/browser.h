#pragma once
// The database browser dialog, as far as the store needs it.
#include "platform/types.h"

// The browser's window handle, or 0 while no browser exists.
extern HWND browserDialog;

// Empties the browser's disc list and fills it again from the files; nothing while
// browserDialog is 0.
void refillBrowserList();
