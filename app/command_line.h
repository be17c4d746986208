// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: vorn [CUESHEET], vorn --help, vorn --version, and the transport options
// (--play, --pause, --stop, --next, --previous, --eject) for the running player.
#include <cstdio>
#include <optional>
#include <string>

#include "app/remote_commands.h"

struct CommandLine {
  enum class Action { Run, Help, Version, Wrong };
  Action action = Action::Run;
  std::string discImage;  // a disc image to play in place of the drive
  std::optional<RemoteCommand> remote;  // a transport option: for the running player
  std::string error;      // why the line is Wrong
};

// Reads the arguments with getopt_long. An unknown option, more than one transport option or
// more than one file makes the line Wrong.
CommandLine parseCommandLine(int argc, char** argv);

// The usage text, for --help on standard output and after a wrong line on standard error.
void printUsage(std::FILE* out);
// "vorn <version>" and the licence, for --version.
void printVersion(std::FILE* out);
