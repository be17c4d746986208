// SPDX-License-Identifier: GPL-3.0-or-later
// The Metadata dictionary of the MPRIS player.
#include "desktop/mpris_metadata.h"

#include <cstdint>

#include "kernel/codepage.h"
#include "platform/kernel.h"

namespace platform::desktop {
namespace {

// Builds the D-Bus dictionary that describes the current track. trackObjectPath turns the snapshot
// into an object path, and appendMetadata opens the array, writes that path and then the track's
// fields, with appendString handling the optional texts. The entries go straight into the message,
// so the calls must run in this order.
constexpr char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

int appendString(sd_bus_message* m, const char* key, const std::string& text) {
  // An empty text counts as success, so its key is left out and the caller goes on.
  if (text.empty()) return 0;
  std::string utf8 = platform::codepage::toUtf8(text);
  int r = sd_bus_message_open_container(m, 'e', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", key);
  if (r >= 0) r = sd_bus_message_append(m, "v", "s", utf8.c_str());
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

}  // namespace

std::string trackObjectPath(const std::string& name, const platform::mpris::Snapshot& snapshot) {
  if (snapshot.trackNumber <= 0) return kNoTrack;
  return "/" + name + "/track/" + std::to_string(snapshot.trackNumber);
}

int appendMetadata(sd_bus_message* m, const std::string& name, const platform::mpris::Snapshot& s) {
  int r = sd_bus_message_open_container(m, 'a', "{sv}");
  if (r < 0) return r;
  std::string trackId = trackObjectPath(name, s);
  r = sd_bus_message_append(m, "{sv}", "mpris:trackid", "o", trackId.c_str());
  // Without a track the dictionary holds nothing but the NoTrack id.
  if (r >= 0 && s.trackNumber > 0) {
    r = sd_bus_message_append(m, "{sv}", "mpris:length", "x", static_cast<std::int64_t>(s.lengthUs));
    if (r >= 0) r = sd_bus_message_append(m, "{sv}", "xesam:trackNumber", "i", static_cast<std::int32_t>(s.trackNumber));
    if (r >= 0) r = appendString(m, "xesam:title", s.title);
    if (r >= 0) r = appendString(m, "xesam:album", s.album);
    if (r >= 0 && !s.artist.empty()) {
      std::string artist = platform::codepage::toUtf8(s.artist);
      // The 1 is the element count sd-bus expects before the strings of an array.
      r = sd_bus_message_append(m, "{sv}", "xesam:artist", "as", 1, artist.c_str());
    }
  }
  // A failure leaves the array open, so the message can't be sent as it is.
  if (r < 0) return r;
  return sd_bus_message_close_container(m);
}

}  // namespace platform::desktop
