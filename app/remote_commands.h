// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands that reach the player from outside its window: the desktop's media player interface
// and the command line of a second start. Each goes through the same command as its button.

#include "platform/user_messages.h"

enum class RemoteCommand { PlayPause, Play, Pause, Stop, Next, Previous, Eject, Raise, Quit };

// Posted to the main window with a RemoteCommand in wParam: by a later start's command line
// through the single-instance channel, and by the player itself to run one once it is up.
constexpr UINT WM_REMOTECOMMAND = WM_USER + 101;

// Runs the command on the main window (nothing before it exists). While a modal dialog has the
// main window disabled its buttons can't be pressed, and only Raise has an effect.
void runRemoteCommand(RemoteCommand command);

// From now on a later start may post the command line's commands (Play to Eject) to this
// player's main window; nothing else it sends is taken.
void acceptRemoteCommands();
// A later start: hands the command to the running player. False when it could not be reached.
bool sendRemoteCommand(RemoteCommand command);
