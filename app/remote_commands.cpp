// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/remote_commands.h"

#include "app/globals.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/player_state.h"

namespace {

// A paused disc counts as not playing, so Play resumes it and Pause leaves it alone.
bool playing() { return (player.playerMode & ModePlaying) != 0 && player.paused == 0; }

// As the button's shortcut sends it.
void pressButton(int id) { SendMessage(mainWindow, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, 1)); }

}  // namespace

void runRemoteCommand(RemoteCommand command) {
  if (mainWindow == 0 || !IsWindow(mainWindow)) return;
  if (command == RemoteCommand::Raise) {
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    BringWindowToTop(mainWindow);
    return;
  }
  // Raise is handled above this test, so it works while a modal dialog is open.
  if (!IsWindowEnabled(mainWindow)) return;
  switch (command) {
    case RemoteCommand::PlayPause: pressButton(IDC_PLAY); break;
    case RemoteCommand::Play:
      // Play and Pause share one toggling button, which is pressed only when the state has to
      // change.
      if (!playing()) pressButton(IDC_PLAY);
      break;
    case RemoteCommand::Pause:
      if (playing()) pressButton(IDC_PLAY);
      break;
    case RemoteCommand::Stop: pressButton(IDC_STOP); break;
    case RemoteCommand::Next: pressButton(IDC_NEXT); break;
    case RemoteCommand::Previous: pressButton(IDC_PREVIOUS); break;
    case RemoteCommand::Eject: pressButton(IDC_EJECT); break;
    // Posted, so this call returns before the window is destroyed.
    case RemoteCommand::Quit: PostMessage(mainWindow, WM_CLOSE, 0, 0); break;
    case RemoteCommand::Raise: break;
  }
}

void acceptRemoteCommands() {
  // The two values bound a range, so the order of RemoteCommand matters: PlayPause lies before it,
  // Raise and Quit after it.
  platform::instance::allowRemoteMessage(WM_REMOTECOMMAND, static_cast<WPARAM>(RemoteCommand::Play),
                                         static_cast<WPARAM>(RemoteCommand::Eject));
}

bool sendRemoteCommand(RemoteCommand command) {
  HWND running = FindWindow(appName, nullptr);
  // True means that the message was queued, not that the command has run.
  return running != 0 && PostMessage(running, WM_REMOTECOMMAND, static_cast<WPARAM>(command), 0);
}
