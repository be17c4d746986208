// Entry point of the player: the command line, one instance, start-up, then the message loop
// until the main window is destroyed.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/command_line.h"
#include "app/desktop_player.h"
#include "app/globals.h"
#include "app/remote_commands.h"
#include "app/startup.h"
#include "transport/player_state.h"
#include "platform/session_end.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/resources.h"

namespace {

constexpr int kExitWrongUsage = 2;

// The disc image of the command line plays in place of the drive; false when there is no such
// file (said on standard error).
bool useDiscImage(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    std::fprintf(stderr, "vorn: %s: no such file\n", path.c_str());
    return false;
  }
  platform::media::useDiscImage(std::filesystem::absolute(path, error).string());
  return true;
}

// A later start's transport option: 0 once the running player has it.
int sendToRunningPlayer(RemoteCommand command) {
  if (!platform::instance::acquire(appName)) {
    std::fprintf(stderr, "vorn: no player is running\n");
    return 1;
  }
  if (sendRemoteCommand(command)) return 0;
  std::fprintf(stderr, "vorn: the running player did not answer\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  platform::setProgramName(appShortName);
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

  if (!line.discImage.empty() && !useDiscImage(line.discImage)) return 1;

  // Logout, Ctrl+C and a closed terminal end the player as File > Exit does, settings written.
  platform::user::endOnSignals();
  registerResources();
  // A transport option is for the running player and needs no display to reach it; only --play
  // starts a player when there is none.
  if (line.remote && *line.remote != RemoteCommand::Play) return sendToRunningPlayer(*line.remote);
  // Without a display nothing could be shown: fail before taking the single-instance lock.
  if (!platform::user::openDisplay()) return 1;
  // The lock held by a running player is our "previous instance".
  const HINSTANCE previous = platform::instance::acquire(appName) ? 1 : 0;
  const HINSTANCE instance = 1;
  int exitCode = 0;
  if (line.remote && previous != 0) return sendToRunningPlayer(*line.remote);
  if (previous != 0 && !line.discImage.empty()) {
    std::fprintf(stderr, "vorn: a player is running already; close it to play %s\n", line.discImage.c_str());
  }
  if (!startUp(instance, previous, SW_SHOWNORMAL, exitCode)) return exitCode;
  // --play with no player running: this one plays once it has read the disc.
  if (line.remote) player.playWhenStopped = 1;
  offerPlayerToDesktop();
  const int result = runMessageLoop();
  withdrawPlayerFromDesktop();
  return result;
}
