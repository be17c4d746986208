// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Metadata property of the MPRIS player (inside platform/desktop only).
#include <systemd/sd-bus.h>

#include <string>

#include "platform/mpris.h"

namespace platform::desktop {

// The track's object path: "/<name>/track/<n>", or the interface's NoTrack path when the
// snapshot has no track. name is made of letters, digits and '_' only.
std::string trackObjectPath(const std::string& name, const platform::mpris::Snapshot& snapshot);

// Appends the a{sv} of the snapshot's track to message: mpris:trackid, mpris:length,
// xesam:trackNumber, and xesam:title, xesam:artist (a list of one), xesam:album when not empty,
// in UTF-8. Returns sd-bus's result (negative on failure).
int appendMetadata(sd_bus_message* message, const std::string& name, const platform::mpris::Snapshot& snapshot);

}  // namespace platform::desktop
