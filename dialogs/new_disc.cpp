/*
 * Lets the user type a disc's names and track count into naming.disc, a private copy of editDisc,
 * then stores it or gives it to the disc in the drive. Both dialogs here work on that one copy:
 * the small one changes its count and refills the rows of the dialog below it. initialise must run
 * first, as it fills naming and notes in modal how the dialog has to be closed. save closes first
 * and writes afterwards; assign removes the old records, writes, replaces currentDisc and only
 * then closes.
 */
#include "dialogs/new_disc.h"

#include <cstring>

#include "app/globals.h"
#include "app/layout.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "dialogs/disc_dialog_common.h"
#include "dialogs/track_names.h"
#include "display/track_list.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/disc_dialog_ids.h"
#include "transport/player_state.h"

namespace {

// The dialog's own copy of the disc; at most one New Disc dialog exists.
TrackNaming naming;
// Set once at opening, so that closing follows the way the dialog was opened, whatever
// browserDialog holds by then.
bool modal = false;

void initialise(HWND dialog) {
  modal = browserDialog != 0;
  if (modal) newDiscDialog = dialog;
  startTrackNaming(naming, dialog, editDisc, IDC_NEWTRACK, IDC_NEWLIST, false);
  // Every slot beyond the count gets its default name, so a raised count shows "Track %d".
  int first = naming.disc.trackCount < 0 ? 0 : naming.disc.trackCount;
  for (int t = first + 1; t <= maxTracks; ++t) wsprintf(naming.disc.tracks[t - 1].name, "Track %d", t);
  // Raised to 1 only after the loop: an empty copy has count 0 there, so slot 1 also gets its
  // default name.
  if (!modal) naming.disc.trackCount = 1;
  naming.editTrack = 1;
  fillTrackRows(naming);
  SetDlgItemText(dialog, IDC_NEWARTIST, naming.disc.artist);
  SetDlgItemText(dialog, IDC_NEWTITLE, naming.disc.title);
  showEditTrack(naming);  // track 1 in the field, its row selected
}

void takeText(HWND dialog, int id, char* name, bool& changed) {
  char text[nameWidth];
  readName(dialog, id, text);
  // The comparison stops at the end of the text, so leftover bytes behind a name don't count as a
  // change.
  if (std::strncmp(text, name, nameWidth - 1) == 0) return;
  std::memcpy(name, text, nameWidth);
  changed = true;
}

void close(HWND dialog) {
  naming.dialog = 0;
  closeDiscDialog(dialog, newDiscDialog, modal);
}

void save(HWND dialog) {
  bool changed = false;
  takeText(dialog, IDC_NEWARTIST, naming.disc.artist, changed);
  takeText(dialog, IDC_NEWTITLE, naming.disc.title, changed);
  if (changed) discListChanged = 1;
  storeFieldName(naming, true);
  close(dialog);
  // naming outlives the window, so the copy can still be written after close.
  saveWorkingCopy(naming.disc, DiscPart::Whole);
}

// Whether the disc in the drive may take the typed names: there is one, and a stored record of
// it may be overridden.
bool mayAssign(HWND dialog) {
  if (currentDisc.trackCount == 0) {
    beepFor(MB_ICONEXCLAMATION);
    MessageBox(dialog, "There is no disc in the drive", appName, MB_ICONEXCLAMATION | MB_OK);
    return false;
  }
  const std::int32_t found = findDiscPosition(currentDisc.discKey);
  if (found < 0) return true;
  beepFor(MB_ICONQUESTION);
  if (MessageBox(dialog, "The current disc is already in the database, overide it?", appName,
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    return false;
  }
  deleteDiscAt(found);
  // Records behind the deleted one move down by one place: with found 4, a selectedPosition of 7
  // becomes 6 and still means the same record. assign relies on this when it deletes that record
  // next.
  if (selectedPosition > found) --selectedPosition;
  return true;
}

void assign(HWND dialog) {
  if (!mayAssign(dialog)) return;
  if (modal) deleteDiscAt(selectedPosition);  // the unassigned record becomes the assigned one
  discListChanged = 1;

  DiscRecord& disc = naming.disc;
  storeFieldName(naming, false);
  readName(dialog, IDC_NEWARTIST, disc.artist);
  readName(dialog, IDC_NEWTITLE, disc.title);
  const int count = currentDisc.trackCount > maxTracks ? maxTracks : currentDisc.trackCount;
  disc.discKey = currentDisc.discKey;
  // Key, count and lengths come from the disc in the drive and only the names from the dialog, so
  // a count typed by hand is replaced here. The play order starts again as 1, 2, 3 and so on.
  disc.trackCount = disc.orderCount = static_cast<std::int16_t>(count);
  std::memcpy(disc.lengthText, currentDisc.lengthText, sizeof disc.lengthText);
  for (int t = 1; t <= count; ++t) {
    disc.tracks[t - 1].length = currentDisc.tracks[t - 1].length;
    disc.playOrder[t - 1] = static_cast<std::uint8_t>(t);
  }
  // Marks the copy as not stored. The record under this key was deleted above, so the save appends
  // the disc, and its position is the last one, discCount - 1.
  disc.inDatabase = 0;
  saveWorkingCopy(disc, DiscPart::Whole);
  selectedPosition = static_cast<std::int32_t>(discCount) - 1;
  std::memcpy(&currentDisc, &editDisc, sizeof currentDisc);

  if (browserDialog != 0) {
    SetDlgItemInt(browserDialog, IDC_BROWSER_COUNT, discCount, FALSE);
    InvalidateRect(GetDlgItem(browserDialog, IDC_BROWSER_COUNT), nullptr, TRUE);
  }
  if (mainWindow != 0) InvalidateRect(mainWindow, nullptr, TRUE);
  close(dialog);
  clearTrackList();
  titleMainWindow();
  refillTrackList();
  selectTrackRow(player.orderIndex);
}

// Reads at most two characters of the count as a decimal number: blanks, a sign, digits up to
// the first other character; no digits give 0.
int readTrackCount(HWND dialog) {
  // Room for two characters and the terminator: "123" is read as 12, "7x" as 7 and "-5" as -5,
  // which takeTrackCount then refuses.
  char text[3] = {};
  GetDlgItemText(dialog, IDC_TRACKCOUNT, text, sizeof text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  int sign = 1;
  if (*p == '-' || *p == '+') sign = *p++ == '-' ? -1 : 1;
  int value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
  return sign * value;
}

// A count of 1 to 98 becomes the disc's and the New Disc dialog's rows follow it.
bool takeTrackCount(HWND dialog) {
  const int count = readTrackCount(dialog);
  if (count < 1 || count > 98) return false;
  naming.disc.trackCount = static_cast<std::int16_t>(count);
  // dialog is the small count window here, so the track list is reached through naming.dialog.
  HWND list = GetDlgItem(naming.dialog, IDC_NEWLIST);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  fillTrackRows(naming);
  // The selection stays on the track being edited while its row exists. With editTrack 8 and a new
  // count of 5 the row is -1, which clears the selection.
  const int row = naming.editTrack <= count ? naming.editTrack - 1 : -1;
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  return true;
}

}  // namespace

BOOL newDiscProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(dialog);
      return TRUE;  // the focus goes to "&Number of Tracks..."
    case WM_COMMAND:
      switch (wParam) {
        case IDOK:
          save(dialog);
          return TRUE;
        case IDCANCEL:
          // Cancel takes the same way out as the close box, so naming.dialog and the global handle
          // are cleared in one place.
          SendMessage(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        case IDC_NUMBEROFTRACKS:
          DialogBox(appInstance, "CDNOTRKS", dialog, numberOfTracksProc);
          return TRUE;
        case IDC_ASSIGN:
          assign(dialog);
          return TRUE;
        case IDC_NEWLIST:
          if (HIWORD(lParam) == LBN_SELCHANGE) onTrackRowChosen(naming);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      close(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL numberOfTracksProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemInt(dialog, IDC_TRACKCOUNT, static_cast<UINT>(naming.disc.trackCount), FALSE);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) {
        if (takeTrackCount(dialog)) EndDialog(dialog, 1);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
