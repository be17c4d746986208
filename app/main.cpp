// Entry point of the player: one instance, start-up, then the message loop until the main window
// is destroyed.
#include "app/globals.h"
#include "app/startup.h"
#include "platform/user.h"
#include "resources/resources.h"
#ifdef VORN_SDL_AUDIO
#include "host/sdl_audio/sdl_audio.h"
#endif

int main() {
  registerResources();
#ifdef VORN_SDL_AUDIO
  platform::host::sdl_audio::install();
#endif
  // Without a display nothing could be shown: fail before taking the single-instance lock.
  if (!platform::user::openDisplay()) return 1;
  // The lock held by a running player is our "previous instance".
  const HINSTANCE previous = platform::instance::acquire(appName) ? 1 : 0;
  const HINSTANCE instance = 1;
  int exitCode = 0;
  if (!startUp(instance, previous, SW_SHOWNORMAL, exitCode)) return exitCode;
  return runMessageLoop();
}
