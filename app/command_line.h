// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: vorn [--play | --pause | --stop | --next | --previous | --eject] [CUESHEET],
// vorn --help, vorn --version.
#include <cstdio>
#include <optional>
#include <string>

#include "app/remote_commands.h"

struct CommandLine {
  enum class Action { Run, Help, Version, Wrong };
  Action action = Action::Run;
  std::optional<RemoteCommand> remote;  // for the running player, or for this one once started
  std::string discImage;                // a disc image to play in place of the drive
  std::string error;                    // why the line is Wrong
};

// Reads the arguments with getopt_long. A second remote option, an unknown option or more than one
// file makes the line Wrong.
CommandLine parseCommandLine(int argc, char** argv);

// The usage text, for --help on standard output and after a wrong line on standard error.
void printUsage(std::FILE* out);
// "vorn <version>" and the licence, for --version.
void printVersion(std::FILE* out);
