// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <getopt.h>

namespace {

// Numbering from 256 keeps these codes clear of every single-character value, so none can be
// mistaken for the '?' that getopt_long returns for an option it refuses.
enum Option { kHelp = 256, kVersion, kPlay, kPause, kStop, kNext, kPrevious, kEject };

// The all-null entry ends the table and must stay last. getopt_long also takes an unambiguous
// abbreviation: "--st" is stop, while "--p" fits play, pause and previous and is refused.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"play", no_argument, nullptr, kPlay},
    {"pause", no_argument, nullptr, kPause},
    {"stop", no_argument, nullptr, kStop},
    {"next", no_argument, nullptr, kNext},
    {"previous", no_argument, nullptr, kPrevious},
    {"eject", no_argument, nullptr, kEject},
    {nullptr, 0, nullptr, 0},
};

// The empty result also covers '?', so once parseCommandLine has dealt with help and version
// itself, empty means a refused option.
std::optional<RemoteCommand> remoteCommandOf(int option) {
  switch (option) {
    case kPlay: return RemoteCommand::Play;
    case kPause: return RemoteCommand::Pause;
    case kStop: return RemoteCommand::Stop;
    case kNext: return RemoteCommand::Next;
    case kPrevious: return RemoteCommand::Previous;
    case kEject: return RemoteCommand::Eject;
    default: return std::nullopt;
  }
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine line;
  optind = 0;  // a fresh scan, also when called again (tests)
  opterr = 0;  // the message is ours
  int option;
  while ((option = getopt_long(argc, argv, "", kOptions, nullptr)) != -1) {
    // Help and version end the scan at once: "--play --help" is Help, but "--bogus --help" is
    // Wrong because the first bad option returns earlier.
    if (option == kHelp) {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (option == kVersion) {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (auto remote = remoteCommandOf(option)) {
      // A repeated option counts as a second one, so "--play --play" is Wrong too.
      if (line.remote) {
        line.action = CommandLine::Action::Wrong;
        line.error = "one of --play, --pause, --stop, --next, --previous and --eject at a time";
        return line;
      }
      line.remote = remote;
      continue;
    }
    // Reached with '?', which stands for an unknown or ambiguous name and also for a value given
    // to an option that takes none, as in "--play=1".
    line.action = CommandLine::Action::Wrong;
    line.error = "unknown option '" + std::string(argv[optind - 1]) + "'";
    return line;
  }
  // After the scan optind is the index of the first argument that is no option. Stepping past it
  // lets the next test see a second file: "a.cue b.cue" stores a.cue, then finds b.cue and becomes
  // Wrong.
  if (optind < argc) line.discImage = argv[optind++];
  if (optind < argc) {
    line.action = CommandLine::Action::Wrong;
    line.error = "one disc image at a time";
  }
  return line;
}

void printUsage(std::FILE* out) {
  std::fputs(
      "Usage: vorn [--play] [CUESHEET]\n"
      "       vorn --pause | --stop | --next | --previous | --eject\n"
      "       vorn --help | --version\n"
      "Plays audio CDs; with CUESHEET, that disc image (.cue, .toc, .nrg) in place of the drive.\n"
      "\n"
      "  --play       play in the running player, or start one that plays\n"
      "  --pause      pause the running player\n"
      "  --stop       stop it\n"
      "  --next       go to the next track\n"
      "  --previous   go to the previous track\n"
      "  --eject      open or close its drive\n"
      "  --help       show this help and exit\n"
      "  --version    show the version and exit\n",
      out);
}

void printVersion(std::FILE* out) {
  // VORN_VERSION must be a macro for a string literal, as it is joined to its neighbours at
  // compile time.
  std::fputs("vorn " VORN_VERSION "\n"
             "Licence GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n",
             out);
}
