// Entry point of the player: the command line, one instance, start-up, then the message loop
// until the main window is destroyed.
#include <cstdio>

#include "app/command_line.h"
#include "app/desktop_player.h"
#include "app/globals.h"
#include "app/startup.h"
#include "platform/user.h"
#include "resources/resources.h"
#ifdef VORN_SDL_AUDIO
#include "host/sdl_audio/sdl_audio.h"
#endif

namespace {

constexpr int kExitWrongUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = parseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::Help:
      printUsage(stdout);
      return 0;
    case CommandLine::Action::Version:
      printVersion(stdout);
      return 0;
    case CommandLine::Action::Wrong:
      std::fprintf(stderr, "vorn: %s\n", line.error.c_str());
      printUsage(stderr);
      return kExitWrongUsage;
    case CommandLine::Action::Run:
      break;
  }

  registerResources();
#ifdef VORN_SDL_AUDIO
  platform::host::sdl_audio::install();
#endif
  // The lock held by a running player is our "previous instance".
  const HINSTANCE previous = platform::instance::acquire(appName) ? 1 : 0;
  const HINSTANCE instance = 1;
  int exitCode = 0;
  if (!startUp(instance, previous, SW_SHOWNORMAL, exitCode)) return exitCode;
  offerPlayerToDesktop();
  const int result = runMessageLoop();
  withdrawPlayerFromDesktop();
  return result;
}
