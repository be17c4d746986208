#pragma once
// The main window procedure: creation, destruction, position, paint, commands.
#include <cstdint>

#include "platform/types.h"

extern std::uint8_t creatingWindow;  // 1 until the creation handling ends

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
