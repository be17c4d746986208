/*
 * Fills and selects rows of the main window's list from currentDisc. A row's index is its place in
 * the play order, not its track number: with order 5, 2 the first row shows track 5. fillTrackList
 * only appends, so the list has to be empty beforehand, which refillTrackList sees to.
 */
#include "display/track_list.h"

#include "app/layout.h"
#include "database/records.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/frames.h"
#include "transport/player_state.h"

void fillTrackList(HWND window) {
  HWND list = window != 0 ? GetDlgItem(window, IDC_TRACKLIST) : 0;
  if (list == 0) return;
  int count = currentDisc.orderCount;
  if (count > maxTracks) count = maxTracks;
  for (int i = 0; i < count; ++i) {
    int t = currentDisc.playOrder[i];
    const char* name = "";
    DWORD length = 0;
    // An entry outside the track table still gets a row, with no name and length 0, so that later
    // rows keep their places.
    if (t >= 1 && t <= maxTracks) {
      name = currentDisc.tracks[t - 1].name;
      length = static_cast<DWORD>(currentDisc.tracks[t - 1].length);
    }
    char row[100];
    wsprintf(row, "%d\t%s\t%02ld:%02ld", t, name, static_cast<LONG>(minutesOf(length)), static_cast<LONG>(secondsOf(length)));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  int stops[2] = {20, 159};
  SendMessage(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
}

void clearTrackList() {
  if (trackListBox == 0) return;
  SendMessage(trackListBox, LB_RESETCONTENT, 0, 0);
  SendMessage(trackListBox, LB_SETCURSEL, 0, 0);
}

void setDefaultTrackNames() {
  int count = currentDisc.trackCount;
  if (count > maxTracks) count = maxTracks;
  // Replaces whatever names the tracks had; the list shows them only after a refill.
  for (int i = 0; i < count; ++i) wsprintf(currentDisc.tracks[i].name, "Track %d", i + 1);
}

void selectTrackRow(int row) {
  if (trackListBox == 0) return;
  SendMessage(trackListBox, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void refillTrackList() {
  if (trackListBox == 0) return;
  SendMessage(trackListBox, LB_RESETCONTENT, 0, 0);
  fillTrackList(GetParent(trackListBox));
}
