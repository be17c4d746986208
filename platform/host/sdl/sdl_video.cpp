// Starting SDL's video: which driver, which hints, and the scale every window is drawn by.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "desktop_scale.h"
#include "host/sdl_audio/sdl_audio.h"
#include "kernel/diagnostics.h"
#include "platform/kernel.h"
#include "sdl_host.h"
#include "x11_desktop.h"

namespace platform::host::sdl {
namespace {

int scaleFactor = 0;
bool videoFailed = false;

// Drivers that show nothing: they run only when SDL_VIDEODRIVER names them, so that a start
// without a display fails plainly instead of running an invisible player.
bool showsNothing(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
}

// Xlib parses the keyboard's compose table (thousands of lines, a third of the display's start)
// whenever an input method opens, unless it has a cache folder, and it keeps one only where told:
// XCOMPOSECACHE, or ~/.compose-cache when the user made it. Without either, ours is offered.
void offerComposeCache() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (std::getenv("DISPLAY") == nullptr || (driver != nullptr && std::strcmp(driver, "x11") != 0)) return;
  if (std::getenv("XCOMPOSECACHE") != nullptr) return;
  const char* home = std::getenv("HOME");
  std::error_code error;
  if (home != nullptr && std::filesystem::is_directory(std::string(home) + "/.compose-cache", error)) return;
  const std::filesystem::path folder = platform::cacheDirectory() + "/compose";
  std::filesystem::create_directories(folder, error);
  if (error) return;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

void limitToRealDrivers() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || showsNothing(name)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

std::optional<double> sdlDpi() {
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) return std::nullopt;
  return dpi;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool ensureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (videoFailed) return false;
  // The window surface without a renderer keeps GL (and Mesa with it) out of the process.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A player sitting stopped must not keep the screen from locking.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window system takes the ending signals itself (platform::user::endOnSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  limitToRealDrivers();
  offerComposeCache();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    platform::report("cannot open display: %s", SDL_GetError());
    videoFailed = true;
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) x11::handleDisplayErrors();
  // Typed text comes from the text-input events: any layout, dead keys and compose.
  SDL_StartTextInput();
  // A program with real windows hears its CD audio: drives opened from now on play through SDL.
  sdl_audio::install();
  return true;
}

int scale() {
  if (scaleFactor) return scaleFactor;
  ScaleSources sources;
  sources.configured = static_cast<int>(GetPrivateProfileInt("display", "scale", 0, "system.ini"));
  sources.gdkScale = environment("GDK_SCALE");
  sources.qtScaleFactor = environment("QT_SCALE_FACTOR");
  x11::DesktopDpi x;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) x = x11::readDesktopDpi();
  sources.xftDpi = x.xftDpi;
  sources.displayDpi = sdlDpi();
  if (!sources.displayDpi) sources.displayDpi = x.screenDpi;
  scaleFactor = chooseScale(sources);
  return scaleFactor;
}

}  // namespace platform::host::sdl
