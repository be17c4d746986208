#pragma once
// What the window system asks of the host it runs in. Each host library (sdl, headless)
// defines these functions; a program links exactly one host.
#include "platform/types.h"

namespace platform::host {

int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void beep(UINT type);

}  // namespace platform::host
