/*
 * Ties one edit field and one list box to a dialog's working copy of a disc. A small table maps a
 * subclassed field to its TrackNaming, because the window procedure is handed only the field's
 * handle. Text travels from the field through storeFieldName into the copy and the list, and
 * showEditTrack brings it back from the copy into the field. startTrackNaming must run first,
 * since the controls are found through the dialog and ids it sets.
 */
#include "dialogs/track_names.h"

#include <cstring>

#include "platform/dialogs.h"
#include "platform/user.h"
#include "transport/frames.h"

namespace {

// The field procedure the edit class had before the subclass; the same for every track field.
WNDPROC savedFieldProc = nullptr;

// The fields subclassed now and the namings they work on (a few dialogs at most).
struct Subclassed {
  // 0 marks a free slot.
  HWND field = 0;
  TrackNaming* naming = nullptr;
};
Subclassed subclassed[4];

TrackNaming* namingOf(HWND field) {
  for (const Subclassed& s : subclassed) {
    if (s.field == field) return s.naming;
  }
  return nullptr;
}

void forget(HWND field) {
  for (Subclassed& s : subclassed) {
    if (s.field == field) s = Subclassed{};
  }
}

HWND trackList(const TrackNaming& naming) { return GetDlgItem(naming.dialog, naming.listId); }

void onArrow(TrackNaming& naming, UINT key) {
  const int count = naming.disc.trackCount;
  // Rebuilding a row loses its selection. At the first or last track the key may lead nowhere, so
  // the row is reselected here; in between, showEditTrack selects the new row.
  storeFieldName(naming, naming.editTrack == 1 || naming.editTrack == count);
  if (key == VK_UP && naming.editTrack > 1) {
    --naming.editTrack;
  } else if (key == VK_DOWN && naming.editTrack < count) {
    ++naming.editTrack;
  } else {
    return;
  }
  showEditTrack(naming);
}

LRESULT trackFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  TrackNaming* naming = namingOf(field);
  WNDPROC saved = savedFieldProc;
  // A dialog that is closing (naming.dialog 0) has taken its names already.
  if (naming != nullptr && naming->dialog != 0) {
    switch (message) {
      case WM_KILLFOCUS:
        // onTrackRowChosen changes editTrack without storing the field, so a name typed before a
        // click in the list is kept by this store.
        storeFieldName(*naming, true);
        break;
      case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
          onArrow(*naming, wParam);
          return 0;  // also when no move is possible: the caret stays where it was
        }
        break;
      default:
        break;
    }
  }
  // The slot is freed with the window's last message, so a later window given the same handle
  // can't find an old naming.
  if (message == WM_NCDESTROY) forget(field);
  return CallWindowProc(saved, field, message, wParam, lParam);
}

}  // namespace

void readName(HWND dialog, int id, char* text) {
  // Zeroed to the full width because storeFieldName copies all nameWidth bytes into the record,
  // not just the text.
  std::memset(text, 0, nameWidth);
  GetDlgItemText(dialog, id, text, nameWidth);
}

void formatTrackRow(const TrackNaming& naming, int track, char* row) {
  const TrackEntry& entry = naming.disc.tracks[track - 1];
  char name[nameWidth];
  std::memcpy(name, entry.name, nameWidth);
  // The local copy is always terminated, even when the record's name fills its whole width.
  name[nameWidth - 1] = '\0';
  if (naming.withLengths) {
    const LONG length = entry.length;
    wsprintf(row, "%d\t%-s\t%02ld:%02ld", track, name, static_cast<LONG>(minutesOf(length)),
             static_cast<LONG>(secondsOf(length)));
  } else {
    wsprintf(row, "%d\t%-s", track, name);
  }
}

void fillTrackRows(const TrackNaming& naming) {
  HWND list = trackList(naming);
  int count = naming.disc.trackCount;
  if (count > maxTracks) count = maxTracks;
  for (int t = 1; t <= count; ++t) {
    char row[64];
    formatTrackRow(naming, t, row);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  int stops[2] = {20, 159};
  SendMessage(list, LB_SETTABSTOPS, naming.withLengths ? 2 : 1, reinterpret_cast<LPARAM>(stops));
}

void startTrackNaming(TrackNaming& naming, HWND dialog, const DiscRecord& disc, int fieldId, int listId,
                      bool withLengths) {
  naming.disc = disc;
  naming.dialog = dialog;
  naming.fieldId = fieldId;
  naming.listId = listId;
  naming.withLengths = withLengths;
  HWND field = GetDlgItem(naming.dialog, naming.fieldId);
  if (field == 0) return;
  forget(field);
  for (Subclassed& s : subclassed) {
    if (s.field == 0) {
      // The table holds a pointer, so naming must stay at its address until the field is
      // destroyed.
      s = Subclassed{field, &naming};
      break;
    }
  }
  savedFieldProc = reinterpret_cast<WNDPROC>(SetWindowLong(field, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(trackFieldProc)));
}

void storeFieldName(TrackNaming& naming, bool reselect) {
  const int track = naming.editTrack;
  if (track < 1 || track > maxTracks) return;
  char text[nameWidth];
  readName(naming.dialog, naming.fieldId, text);
  char* name = naming.disc.tracks[track - 1].name;
  // An unchanged name leaves the list alone, so merely passing through the field rebuilds nothing.
  if (std::strncmp(text, name, nameWidth - 1) == 0) return;
  std::memcpy(name, text, nameWidth);
  if (track > naming.disc.trackCount) return;
  HWND list = trackList(naming);
  char row[64];
  formatTrackRow(naming, track, row);
  // The row is replaced by deleting and inserting at the same index: track 3 is row 2 before and
  // after.
  SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(track - 1), 0);
  SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(track - 1), reinterpret_cast<LPARAM>(row));
  if (reselect) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(track - 1), 0);
}

void showEditTrack(TrackNaming& naming) {
  const int track = naming.editTrack;
  // editTrack must be 1 to maxTracks here. LB_SETCURSEL sends no LBN_SELCHANGE, so this doesn't
  // lead back into onTrackRowChosen.
  SendMessage(trackList(naming), LB_SETCURSEL, static_cast<WPARAM>(track - 1), 0);
  char name[nameWidth];
  std::memcpy(name, naming.disc.tracks[track - 1].name, nameWidth);
  name[nameWidth - 1] = '\0';
  SetDlgItemText(naming.dialog, naming.fieldId, name);
  SendDlgItemMessage(naming.dialog, naming.fieldId, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void onTrackRowChosen(TrackNaming& naming) {
  const LRESULT row = SendMessage(trackList(naming), LB_GETCURSEL, 0, 0);
  // With nothing selected the list answers LB_ERR, which is negative.
  if (row < 0 || row >= maxTracks) return;
  naming.editTrack = static_cast<std::int16_t>(row + 1);
  showEditTrack(naming);
  SetFocus(GetDlgItem(naming.dialog, naming.fieldId));
  SendDlgItemMessage(naming.dialog, naming.fieldId, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}
