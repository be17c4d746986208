/*
 * Talks to Xlib directly, on two kinds of connection. The DPI values are read over a short-lived
 * connection opened and closed within one call, while the window hint is written on the display
 * the caller passes in, which stays the caller's. The error handlers belong to no single
 * connection: Xlib keeps them for the whole process.
 */
#include "x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "kernel/diagnostics.h"

namespace platform::host::sdl::x11 {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The Motif window manager hints: flags, functions, decorations, input mode, status.
struct MotifHints {
  // Says which of the other fields count; those whose bit is clear are ignored.
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};
constexpr unsigned long kMotifHintsFunctions = 1UL << 0;
constexpr unsigned long kMotifFunctionMove = 1UL << 2;
constexpr unsigned long kMotifFunctionClose = 1UL << 5;

}  // namespace

void offerMoveAndCloseOnly(void* display, unsigned long window) {
  auto* x = static_cast<Display*>(display);
  if (!x || !window) return;
  MotifHints hints{kMotifHintsFunctions, kMotifFunctionMove | kMotifFunctionClose, 0, 0, 0};
  Atom property = XInternAtom(x, "_MOTIF_WM_HINTS", False);
  // For format 32 Xlib expects an array of C longs, even where a long is 64 bits, so the count is
  // in longs: 40 / 8 = 5 there.
  XChangeProperty(x, window, property, property, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints),
                  sizeof hints / sizeof(long));
}

std::optional<double> xftDpiIn(const char* resources) {
  if (!resources) return std::nullopt;
  std::istringstream lines{std::string(resources)};
  std::string line;
  constexpr std::string_view kName = "Xft.dpi:";
  while (std::getline(lines, line)) {
    if (line.compare(0, kName.size(), kName) != 0) continue;
    const char* value = line.c_str() + kName.size();
    char* end = nullptr;
    double dpi = std::strtod(value, &end);
    // strtod skips the blanks after the colon, so "Xft.dpi:\t96" gives 96. A line without a
    // positive number is passed over and the search goes on.
    if (end != value && dpi > 0.0) return dpi;
  }
  return std::nullopt;
}

DesktopDpi readDesktopDpi() {
  DesktopDpi result;
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return result;
  // The resource string belongs to the display, so it is parsed while the connection is still
  // open.
  result.xftDpi = xftDpiIn(XResourceManagerString(display.get()));
  int screen = DefaultScreen(display.get());
  int millimetres = DisplayWidthMM(display.get(), screen);
  // Some screens report no physical size, hence the guard against dividing by zero. 1920 pixels
  // over 508 mm give 1920 * 25.4 / 508 = 96.
  if (millimetres > 0) result.screenDpi = DisplayWidth(display.get(), screen) * 25.4 / millimetres;
  return result;
}

void handleDisplayErrors() {
  XSetIOErrorHandler([](Display*) -> int {
    platform::report("lost the connection to the display");
    _exit(1);
  });
  XSetErrorHandler([](Display*, XErrorEvent* error) -> int {
    platform::report("the display refused request %d (error %d, resource 0x%lx)", error->request_code,
                     error->error_code, error->resourceid);
    return 0;
  });
}

}  // namespace platform::host::sdl::x11
