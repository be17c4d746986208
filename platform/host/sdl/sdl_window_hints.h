#pragma once
// Window-manager hints SDL has no call for. Apart from the rest of the host because the native
// headers behind them define macros (None, Window, ...) that clash with the window system's names.
#include <SDL.h>

namespace platform::host::sdl {

// A dialog's window offers moving and closing only: no maximise or minimise button. Before mapping.
void offerMoveAndCloseOnly(SDL_Window* window);

}  // namespace platform::host::sdl
