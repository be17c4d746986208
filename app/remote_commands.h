// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands that reach the player from outside its window: the desktop's media player interface
// and the command line of a second start. Each goes through the same command as its button.

enum class RemoteCommand { PlayPause, Play, Pause, Stop, Next, Previous, Eject, Raise, Quit };

// Runs the command on the main window (nothing before it exists). While a modal dialog has the
// main window disabled its buttons can't be pressed, and only Raise has an effect.
void runRemoteCommand(RemoteCommand command);
