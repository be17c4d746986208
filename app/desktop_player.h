// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player as the desktop's media player interface shows it (MPRIS, as "vorn").
#include <cstdint>

#include "platform/mpris.h"

// What the player shows: no track without a disc; otherwise the current track, its name, the
// disc's artist and title, and the track's length from the disc record.
platform::mpris::Snapshot desktopSnapshot();
// How far into the current track playback is, in microseconds.
std::int64_t desktopPositionUs();
// Offers the player on the session bus once the main window exists. Without a session bus the
// player runs on as before (one line on standard error).
void offerPlayerToDesktop();
// Leaves the session bus (after the message loop).
void withdrawPlayerFromDesktop();
