/*
 * Passes an SDL window's native X11 handles on to the Motif hint code, and does nothing under
 * other video drivers.
 */
#include "sdl_window_hints.h"

#include <SDL_syswm.h>

#include "x11_desktop.h"

namespace platform::host::sdl {

void offerMoveAndCloseOnly(SDL_Window* window) {
  SDL_SysWMinfo wm;
  // SDL_GetWindowWMInfo checks this version and fails if it isn't filled in first.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
  x11::offerMoveAndCloseOnly(wm.info.x11.display, wm.info.x11.window);
}

}  // namespace platform::host::sdl
