#pragma once
// What the X server says about the desktop, read on a connection of our own (SDL does not
// pass these on): the Xft.dpi resource and the screen's DPI from its size in millimetres.
#include <optional>

namespace platform::host::sdl::x11 {

struct DesktopDpi {
  std::optional<double> xftDpi;
  std::optional<double> screenDpi;
};

// Nothing when there is no X display (another video driver, no DISPLAY).
DesktopDpi readDesktopDpi();

// Asks the window manager, through the Motif hints every manager reads, to offer a dialog's
// window moving and closing only: no maximise or minimise button. Call before the window is
// mapped. `display` is the Xlib Display* the window belongs to.
void offerMoveAndCloseOnly(void* display, unsigned long window);

// How the X connection's troubles are met, installed after SDL has opened its display:
// - the connection lost: the process ends at once (status 1, one line on standard error), since
//   Xlib's own ending runs exit handlers that call into the dead connection, where Xlib loops;
// - a request the server refused (a window it has already destroyed, as when a wake-up crosses
//   a closing dialog): one line on standard error, and the player goes on. Xlib's default ends
//   the process.
void handleDisplayErrors();

// The Xft.dpi value in an X resource string (the RESOURCE_MANAGER property's text).
std::optional<double> xftDpiIn(const char* resources);

}  // namespace platform::host::sdl::x11
