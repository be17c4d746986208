#pragma once
// The main window's menu commands 900 to 912 (also reached by their shortcuts).
#include "platform/types.h"

// Carries out menu command `command` for the main window; false when it is not a menu command.
bool onMenuCommand(HWND window, int command);
