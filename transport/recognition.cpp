/*
 * Builds the current disc's record from what the drive reports. recogniseDisc clears the old
 * record, reads the lengths, makes a key of them with discKeyOf and looks the disc up by it,
 * falling back on default names. Only then does it settle the play order and the player's place in
 * it, since a stored programme can replace the order, and last it fills the window from the
 * finished record.
 */
#include "transport/recognition.h"

#include <cstring>

#include "app/globals.h"
#include "app/layout.h"
#include "app/menu_state.h"
#include "app/names_lookup.h"
#include "app/settings.h"
#include "database/records.h"
#include "database/store.h"
#include "display/button_faces.h"
#include "display/track_list.h"
#include "platform/dialogs.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/cd_device.h"
#include "transport/player_state.h"
#include "transport/window_title.h"

DWORD discKeyOf(DWORD discLength, const DWORD* trackLengths, int trackCount) {
  DWORD key = discLength;
  for (int t = 1; t <= trackCount; ++t) {
    // Shifting a 32-bit value by 32 or more is undefined in C++, hence the test. With a disc
    // length of 16 and track values 4 and 3, the key is 16 ^ 8 ^ 12 = 20.
    DWORD shifted = t < 32 ? trackLengths[t - 1] << t : 0;
    key ^= shifted;
  }
  return key;
}

void resetPlayOrder() {
  // All 99 entries are filled whatever the disc holds, so playOrder[0] is 1 even when there are no
  // tracks.
  for (int i = 0; i < maxTracks; ++i) currentDisc.playOrder[i] = static_cast<std::uint8_t>(i + 1);
}

void recogniseDisc(HWND window) {
  player.orderPositionPending = 1;
  // Also clears the flags, so an order set for the previous disc doesn't carry over to this one.
  std::memset(&currentDisc, 0, sizeof currentDisc);
  std::memset(&recordHeader, 0, sizeof recordHeader);
  resetPlayOrder();

  DWORD discLength = cdQueryDiscLength();
  wsprintf(currentDisc.lengthText, "%02ld:%02ld", static_cast<LONG>(MCI_MSF_MINUTE(discLength)),
           static_cast<LONG>(MCI_MSF_SECOND(discLength)));

  // The record holds 99 tracks; a drive reporting more is read that far (the rest can't change
  // the key anyway).
  int count = cdQueryTrackCount();
  if (count > maxTracks) count = maxTracks;
  currentDisc.trackCount = static_cast<std::int16_t>(count);
  currentDisc.orderCount = static_cast<std::int16_t>(count);

  DWORD trackLengths[maxTracks];
  for (int t = 1; t <= count; ++t) {
    DWORD value = cdQueryTrackLength(t);
    // The key needs the raw MSF value, while the record keeps frames: 4:10 and 20 frames is stored
    // as 18000 + 750 + 20 = 18770.
    trackLengths[t - 1] = value;
    currentDisc.tracks[t - 1].length =
        static_cast<std::int32_t>(msfToFrames(MCI_MSF_MINUTE(value), MCI_MSF_SECOND(value), MCI_MSF_FRAME(value)));
  }
  currentDisc.discKey = discKeyOf(discLength, trackLengths, count);

  // A drive with no tracks has no disc to look for: key 0 is every unassigned record's.
  if (count > 0) lookupDisc(currentDisc);
  // Also the way for a drive with no tracks: the lookup was skipped and the field is still 0 from
  // the clearing above.
  if (currentDisc.inDatabase == 0) {
    currentDisc.artist[0] = '\0';
    currentDisc.title[0] = '\0';
    setDefaultTrackNames();
  }
  takeDiscNames();
  if ((currentDisc.flags & Programmed) != 0) {
    for (int i = 0; i < currentDisc.orderCount && i < maxTracks; ++i) currentDisc.playOrder[i] = currentDisc.programme[i];
  }

  // Read after the programme has been copied, so that a programmed disc starts at its first
  // programmed track.
  player.currentTrack = player.shownTrack = currentDisc.playOrder[0];
  player.orderIndex = 0;

  updateWindowTitle(TitleSource::DiscTitle);
  if (trackListBox != 0) {
    SetDlgItemText(window, IDC_TITLE, currentDisc.title);
    SetDlgItemText(window, IDC_ARTIST, currentDisc.artist);
    SetDlgItemText(window, IDC_LENGTH, currentDisc.lengthText);
    SetDlgItemInt(window, IDC_TRACKS, static_cast<UINT>(currentDisc.trackCount), FALSE);
  }
  fillTrackList(window);
  if (trackListBox != 0) selectTrackRow(0);
  enableMenuItems();
  // The stored flags may light P or S; nothing else redraws them until the next paint.
  drawLight(LIGHT_P);
  drawLight(LIGHT_S);
  lookUpRecognisedDisc(window);
}
