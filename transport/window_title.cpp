/*
 * Captions are snapshots of the shared disc, setting and player state, so a change there shows
 * only after another call.
 */
#include "transport/window_title.h"

#include "app/globals.h"
#include "app/settings.h"
#include "database/records.h"
#include "platform/user.h"
#include "transport/player_state.h"

const char untitledCaption[] = "Vorn -";

void updateWindowTitle(TitleSource source) {
  if (mainWindow == 0) return;
  const char* text = currentDisc.title;
  if (source == TitleSource::BySetting) {
    if (title == 1) {
      text = currentDisc.artist;
    } else if (title != 2) {
      int track = player.currentTrack;
      // Tracks count from 1: track 3 reads tracks[2], while 0 leaves the name empty.
      text = track >= 1 && track <= maxTracks ? currentDisc.tracks[track - 1].name : "";
    }
  }
  // The extra 8 hold the seven characters of "Vorn - " and the terminating null.
  char caption[nameWidth + 8];
  wsprintf(caption, "Vorn - %s", text);
  SetWindowText(mainWindow, caption);
}

void setUnknownDiscTitle() {
  if (mainWindow == 0) return;
  SetWindowText(mainWindow, untitledCaption);
  InvalidateRect(mainWindow, nullptr, TRUE);
}

// Works from the handle passed in, even while mainWindow is still 0.
void setNoDiscTitle(HWND window) { SetWindowText(window, "Vorn - no disc"); }
