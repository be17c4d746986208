// Entry point of the player: one instance, start-up, then the message loop until the main window
// is destroyed.
#include "app/globals.h"
#include "app/startup.h"
#include "platform/session_end.h"
#include "platform/user.h"
#include "resources/resources.h"

int main() {
  // Logout, Ctrl+C and a closed terminal end the player as File > Exit does, settings written.
  platform::user::endOnSignals();
  registerResources();
  // Without a display nothing could be shown: fail before taking the single-instance lock.
  if (!platform::user::openDisplay()) return 1;
  // The lock held by a running player is our "previous instance".
  const HINSTANCE previous = platform::instance::acquire(appName) ? 1 : 0;
  const HINSTANCE instance = 1;
  int exitCode = 0;
  if (!startUp(instance, previous, SW_SHOWNORMAL, exitCode)) return exitCode;
  return runMessageLoop();
}
