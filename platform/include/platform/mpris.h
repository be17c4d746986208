// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's media-player interface, MPRIS 2, on the session bus: media keys, sound applets
// and playerctl see the program as a player, read what it plays and drive it.
#include <cstdint>
#include <functional>
#include <string>

namespace platform::mpris {

enum class Status { Stopped, Playing, Paused };
// The methods of the interface that reach the program.
enum class Command { PlayPause, Play, Pause, Stop, Next, Previous, Raise, Quit };

// What the player shows now. Texts are the program's 8-bit (Windows-1252) text.
struct Snapshot {
  Status status = Status::Stopped;
  int trackNumber = 0;  // 0: no track (no disc)
  std::string title;
  std::string artist;
  std::string album;
  std::int64_t lengthUs = 0;
  bool canGoNext = false;
  bool canGoPrevious = false;
  bool canPlay = false;
  bool canPause = false;
  bool operator==(const Snapshot&) const = default;
};

struct Player {
  std::string identity;      // the name applets show
  std::string desktopEntry;  // the desktop file's name without ".desktop"
  std::function<Snapshot()> snapshot;
  std::function<std::int64_t()> positionUs;  // into the current track
  std::function<void(Command)> command;
};

// Offers the player on the session bus as org.mpris.MediaPlayer2.<name>. Every message loop then
// serves the bus between messages, takes a snapshot after each pass and sends PropertiesChanged
// for what changed (Position is read when asked, as the interface has it). Without a session bus,
// or with the name taken, there is no service: false, and one line on standard error.
bool start(const std::string& name, Player player);
// Leaves the bus; nothing when not started.
void stop();

}  // namespace platform::mpris
