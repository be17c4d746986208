#pragma once
// The main window procedure: creation, destruction, position, paint, commands.
#include <cstdint>

#include <string>

#include "platform/types.h"

extern std::uint8_t creatingWindow;  // 1 until the creation handling ends

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows a problem of the CD source in a message box once the current message is done (the
// platform meets it in the middle of a device command).
void showSourceProblemLater(const std::string& text);
