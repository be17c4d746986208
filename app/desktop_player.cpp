// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop_player.h"

#include <cstring>
#include <string>
#include <utility>

#include "app/globals.h"
#include "app/remote_commands.h"
#include "database/records.h"
#include "transport/frames.h"
#include "transport/player_state.h"

namespace {

// Multiplying first keeps the fraction of a second that dividing first would drop. The product
// needs the 64-bit type: it passes a signed 32-bit range from 2,148 frames on.
std::int64_t framesToUs(std::int64_t frames) { return frames * 1'000'000 / framesPerSecond; }

// A record's text field, which need not hold a terminator when full.
std::string field(const char (&text)[nameWidth]) { return std::string(text, strnlen(text, nameWidth)); }

// Guards the snapshot and the position alike, so the desktop isn't told a position while it is
// shown no disc.
bool hasDisc() { return (player.playerMode & ModeNoDisc) == 0 && currentDisc.trackCount > 0; }

RemoteCommand remoteCommand(platform::mpris::Command command) {
  using platform::mpris::Command;
  switch (command) {
    case Command::PlayPause: return RemoteCommand::PlayPause;
    case Command::Play: return RemoteCommand::Play;
    case Command::Pause: return RemoteCommand::Pause;
    case Command::Stop: return RemoteCommand::Stop;
    case Command::Next: return RemoteCommand::Next;
    case Command::Previous: return RemoteCommand::Previous;
    case Command::Raise: return RemoteCommand::Raise;
    case Command::Quit: break;
  }
  // Quit leaves the switch by break and ends here. With no default label, a compiler can warn when
  // a new Command has no case.
  return RemoteCommand::Quit;
}

}  // namespace

platform::mpris::Snapshot desktopSnapshot() {
  using platform::mpris::Status;
  platform::mpris::Snapshot s;
  if (!hasDisc()) return s;
  // The pause is tested first, so a paused player shows as Paused even while ModePlaying is set.
  s.status = player.paused != 0                          ? Status::Paused
             : (player.playerMode & ModePlaying) != 0 ? Status::Playing
                                                        : Status::Stopped;
  const int track = player.currentTrack;
  // Tracks count from 1 and the array from 0, so track 3 reads tracks[2]. Outside the range,
  // number, title and length keep their defaults, while the disc's artist and album are still
  // filled in.
  if (track >= 1 && track <= currentDisc.trackCount) {
    s.trackNumber = track;
    s.title = field(currentDisc.tracks[track - 1].name);
    s.lengthUs = framesToUs(currentDisc.tracks[track - 1].length);
  }
  s.artist = field(currentDisc.artist);
  s.album = field(currentDisc.title);
  s.canPlay = true;
  s.canPause = true;
  // orderIndex counts from 0 through the play order, not the disc: with an orderCount of 10,
  // previous is offered from index 1 and next up to index 8.
  s.canGoPrevious = player.orderIndex > 0;
  s.canGoNext = player.orderIndex < currentDisc.orderCount - 1;
  return s;
}

std::int64_t desktopPositionUs() { return hasDisc() ? framesToUs(player.trackPosition) : 0; }

void offerPlayerToDesktop() {
  platform::mpris::Player desktop;
  desktop.identity = appName;
  desktop.desktopEntry = "vorn";
  desktop.snapshot = desktopSnapshot;
  desktop.positionUs = desktopPositionUs;
  // Translated first, so runRemoteCommand deals with a single command type wherever a command
  // comes from.
  desktop.command = [](platform::mpris::Command command) { runRemoteCommand(remoteCommand(command)); };
  platform::mpris::start(appShortName, std::move(desktop));
}

void withdrawPlayerFromDesktop() { platform::mpris::stop(); }
