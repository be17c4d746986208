// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: vorn [CUESHEET], vorn --help, vorn --version.
#include <cstdio>
#include <string>


struct CommandLine {
  enum class Action { Run, Help, Version, Wrong };
  Action action = Action::Run;
  std::string discImage;  // a disc image to play in place of the drive
  std::string error;      // why the line is Wrong
};

// Reads the arguments with getopt_long. An unknown option or more than one file makes the line
// Wrong.
CommandLine parseCommandLine(int argc, char** argv);

// The usage text, for --help on standard output and after a wrong line on standard error.
void printUsage(std::FILE* out);
// "vorn <version>" and the licence, for --version.
void printVersion(std::FILE* out);
