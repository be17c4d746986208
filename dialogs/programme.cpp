/*
 * Builds a play order by moving rows between a list of available tracks and a list of chosen ones.
 * Until it is saved, the order exists only in the list boxes: moving rows changes nothing in disc
 * but its flags, and save reads the track numbers back from the row texts. save then writes
 * through saveWorkingCopy, refreshes an open browser and, when the keys match, hands the order to
 * the player. The variable programme gates the commands: they are swallowed before initialise sets
 * it and after close clears it.
 */
#include "dialogs/programme.h"

#include <cstring>

#include "app/globals.h"
#include "database/browser.h"
#include "database/records.h"
#include "dialogs/disc_dialog_common.h"
#include "display/button_faces.h"
#include "display/track_list.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/disc_dialog_ids.h"
#include "resources/ids.h"
#include "transport/frames.h"
#include "transport/player_state.h"

namespace {

// The dialog's own copy of the disc (at most one Program Disc dialog exists), and its flags as
// they were at opening, which "Cancel" puts back.
DiscRecord disc;
std::uint32_t savedFlags = 0;
bool modal = false;
HWND programme = 0;  // the dialog, 0 once it is closing

// The disc's count held between 0 and maxTracks, so that loops over it stay inside the track
// arrays.
int trackCount() { return disc.trackCount > maxTracks ? maxTracks : (disc.trackCount < 0 ? 0 : disc.trackCount); }

// Both lists get the stops at once: rows move between them, and either may start empty.
void setTabStops(HWND dialog) {
  int stops[2] = {20, 159};
  for (int id : {IDC_AVAILABLE, IDC_PROGRAMME}) SendDlgItemMessage(dialog, id, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
}

// A row is the number, the name and the length between tabs, as in 3, a name, 04:05. trackOfRow
// reads the number back from the front, so it must stay first and without padding.
void addTrackRow(HWND list, int track) {
  const TrackEntry& entry = disc.tracks[track - 1];
  char name[nameWidth];
  std::memcpy(name, entry.name, nameWidth);
  // A name that fills its whole field has no terminator of its own; the copy gets one before it is
  // formatted.
  name[nameWidth - 1] = '\0';
  const LONG length = entry.length;
  char row[64];
  wsprintf(row, "%d\t%s\t%02ld:%02ld", track, name, static_cast<LONG>(minutesOf(length)), static_cast<LONG>(secondsOf(length)));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
}

// Every track, in track order, into list; the other list is left empty.
void allTracksInto(HWND dialog, int listId) {
  SendDlgItemMessage(dialog, IDC_AVAILABLE, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(dialog, IDC_PROGRAMME, LB_RESETCONTENT, 0, 0);
  HWND list = GetDlgItem(dialog, listId);
  for (int t = 1; t <= trackCount(); ++t) addTrackRow(list, t);
}

void initialise(HWND dialog) {
  modal = browserDialog != 0;
  std::memcpy(&disc, &editDisc, sizeof disc);
  programme = dialog;
  setTabStops(dialog);
  if ((disc.flags & Programmed) != 0) {
    HWND available = GetDlgItem(dialog, IDC_AVAILABLE);
    HWND chosen = GetDlgItem(dialog, IDC_PROGRAMME);
    int entries = disc.orderCount > maxTracks ? maxTracks : disc.orderCount;
    for (int t = 1; t <= trackCount(); ++t) {
      // Looks for the track number as a byte among the used programme entries: with four tracks
      // and the programme 3, 1, tracks 2 and 4 are listed as available.
      if (std::memchr(disc.programme, t, static_cast<std::size_t>(entries < 0 ? 0 : entries)) == nullptr) addTrackRow(available, t);
    }
    // The chosen rows follow the programme, so 3 comes before 1 here. Entries that name no track
    // of this disc are left out, and a repeated entry gets a row each time.
    for (int i = 0; i < entries; ++i) {
      int t = disc.programme[i];
      if (t >= 1 && t <= trackCount()) addTrackRow(chosen, t);
    }
  } else {
    allTracksInto(dialog, IDC_AVAILABLE);
  }
  savedFlags = disc.flags;
}

// A double-clicked row moves to the end of the other list.
void moveRow(HWND dialog, int fromId, int toId) {
  HWND from = GetDlgItem(dialog, fromId);
  const LRESULT row = SendMessage(from, LB_GETCURSEL, 0, 0);
  if (row < 0) return;
  char text[128] = {};
  // LB_GETTEXT takes no buffer size, so the length is checked first: up to 127 characters fit with
  // the terminator, and a longer row stays where it is.
  if (SendMessage(from, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) >= static_cast<LRESULT>(sizeof text)) return;
  SendMessage(from, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  SendDlgItemMessage(dialog, toId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessage(from, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  // Set for a move in either direction; save decides the flag anew from the number of chosen rows.
  disc.flags |= Programmed;
}

// A row's track number: one digit before a tab, else two digits.
int trackOfRow(const char* row) {
  if (row[0] == '\0') return 0;
  // A row starting with 7 and a tab gives 7; one starting with 12 gives 1 * 10 + 2 = 12.
  if (row[1] == '\t' || row[1] == '\0') return row[0] - '0';
  return (row[0] - '0') * 10 + (row[1] - '0');
}

void close(HWND dialog) {
  // Cleared before the window is closed, so that programmeProc ignores commands that arrive while
  // it goes.
  programme = 0;
  closeDiscDialog(dialog, programDialog, modal);
}

// The disc in the drive takes the new order at once: playback stops at its first entry.
void applyToCurrentDisc() {
  player.orderIndex = 0;
  player.currentTrack = player.shownTrack = disc.playOrder[0];
  // SendMessage returns only when the main window has handled the stop, so currentDisc is not
  // replaced before that. The player's place is already on the first entry by then.
  if (mainWindow != 0) SendMessage(mainWindow, WM_COMMAND, IDC_STOP, 0);
  std::memcpy(&currentDisc, &editDisc, sizeof currentDisc);
  clearTrackList();
  refillTrackList();
  selectTrackRow(0);
  drawLight(LIGHT_P);
  drawLight(LIGHT_S);
}

void save(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_PROGRAMME);
  LRESULT rows = SendMessage(list, LB_GETCOUNT, 0, 0);
  if (rows > maxTracks) rows = maxTracks;
  // Polling stays off until the record, the lists and the player's place all follow the new order.
  player.pollingSuspended = 1;
  if (rows <= 0) {
    // No chosen rows means plain track order: a disc of 4 tracks gets playOrder 1, 2, 3, 4 and
    // orderCount 4.
    disc.flags &= ~Programmed;
    for (int t = 1; t <= trackCount(); ++t) disc.playOrder[t - 1] = static_cast<std::uint8_t>(t);
    disc.orderCount = static_cast<std::int16_t>(trackCount());
  } else {
    for (int i = 0; i < rows; ++i) {
      char text[128] = {};
      if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof text)) {
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      }
      const auto track = static_cast<std::uint8_t>(trackOfRow(text));
      disc.playOrder[i] = disc.programme[i] = track;
    }
    disc.orderCount = static_cast<std::int16_t>(rows);
    disc.flags |= Programmed;
  }
  // playOrder now equals the programme or the track order, so it no longer counts as shuffled.
  disc.flags &= ~OrderShuffled;
  saveWorkingCopy(disc, DiscPart::Order);
  if (browserDialog != 0) {
    refillBrowserList();
    // browserSelection counts from 1 and list box rows from 0: a selection of 5 is row 4. It is
    // set again because the list was just refilled.
    SendDlgItemMessage(browserDialog, IDC_BROWSER_LIST, LB_SETCURSEL, static_cast<WPARAM>(browserSelection - 1), 0);
  }
  // editDisc holds the disc just saved, so this asks whether that disc is the current one.
  if (editDisc.discKey == currentDisc.discKey) applyToCurrentDisc();
  player.pollingSuspended = 0;
  close(dialog);
}

}  // namespace

BOOL programmeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(dialog);
      return TRUE;
    case WM_COMMAND:
      if (programme == 0) return TRUE;
      switch (wParam) {
        case IDOK:
          save(dialog);
          return TRUE;
        case IDCANCEL:
          SendMessage(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        case IDC_SELECTALL:
          allTracksInto(dialog, IDC_PROGRAMME);
          disc.flags |= Programmed;
          return TRUE;
        case IDC_CLEARALL:
          allTracksInto(dialog, IDC_AVAILABLE);
          disc.flags &= ~Programmed;
          return TRUE;
        case IDC_AVAILABLE:
          if (HIWORD(lParam) == LBN_DBLCLK) moveRow(dialog, IDC_AVAILABLE, IDC_PROGRAMME);
          return TRUE;
        case IDC_PROGRAMME:
          if (HIWORD(lParam) == LBN_DBLCLK) moveRow(dialog, IDC_PROGRAMME, IDC_AVAILABLE);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      disc.flags = savedFlags;
      close(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}
