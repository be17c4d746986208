#pragma once
// The window system's side of single instance: a window of a previous instance of the program,
// reached through its local socket, stands here as a proxy handle that FindWindow returns and
// ShowWindow and PostMessage understand.
#include "platform/types.h"

namespace platform::user {

bool isInstanceProxy(HWND window);
BOOL showInstanceProxy(HWND window, int command);
// Sends the message to the previous instance, which posts it to its main window when the program
// allowed it there; lParam must be 0.
BOOL postInstanceProxy(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A proxy for the previous instance's top-level window of that class, or 0.
HWND findInstanceProxy(const char* className);

}  // namespace platform::user
