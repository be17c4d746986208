#include "dialogs/edit_disc.h"

#include <cstring>

#include "app/globals.h"
#include "app/layout.h"
#include "database/browser.h"
#include "database/records.h"
#include "dialogs/disc_dialog_common.h"
#include "dialogs/track_names.h"
#include "display/clipboard_copy.h"
#include "display/track_list.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/disc_dialog_ids.h"
#include "resources/ids.h"
#include "transport/player_state.h"

namespace {

// The dialog's own copy of the disc; at most one Edit Disc dialog exists.
TrackNaming naming;
bool modal = false;

void initialise(HWND dialog) {
  modal = browserDialog != 0;
  if (modal) editDialog = dialog;
  startTrackNaming(naming, dialog, editDisc, IDC_EDITTRACK, IDC_EDITLIST, true);
  naming.editTrack = 1;
  fillTrackRows(naming);
  SetDlgItemText(dialog, IDC_EDITARTIST, naming.disc.artist);
  SetDlgItemText(dialog, IDC_EDITTITLE, naming.disc.title);
  showEditTrack(naming);  // track 1 in the field, its row selected
  SetDlgItemText(dialog, IDC_EDITLENGTH, naming.disc.lengthText);
  SetDlgItemInt(dialog, IDC_EDITTRACKS, static_cast<UINT>(naming.disc.trackCount), FALSE);
}

// Takes a field's text into name; true when it differed.
bool takeText(HWND dialog, int id, char* name) {
  char text[nameWidth];
  readName(dialog, id, text);
  if (std::strncmp(text, name, nameWidth - 1) == 0) return false;
  std::memcpy(name, text, nameWidth);
  return true;
}

// The saved disc is the one in the drive: it takes the new names, but the play order in use, its
// length and the place in it stay.
void updateCurrentDisc() {
  const std::int16_t orderCount = currentDisc.orderCount;
  std::uint8_t order[maxTracks];
  std::memcpy(order, currentDisc.playOrder, sizeof order);
  clearTrackList();
  std::memcpy(&currentDisc, &editDisc, sizeof currentDisc);
  currentDisc.orderCount = orderCount;
  int kept = currentDisc.trackCount;
  if (kept > maxTracks) kept = maxTracks;
  if (kept > 0) std::memcpy(currentDisc.playOrder, order, static_cast<std::size_t>(kept));
  showCurrentDiscNames();
}

void save(HWND dialog) {
  bool listChanged = takeText(dialog, IDC_EDITARTIST, naming.disc.artist);
  listChanged = takeText(dialog, IDC_EDITTITLE, naming.disc.title) || listChanged;
  if (listChanged) discListChanged = 1;
  storeFieldName(naming, true);
  naming.dialog = 0;
  closeDiscDialog(dialog, editDialog, modal);
  saveWorkingCopy(naming.disc, DiscPart::Names);
  if (editDisc.discKey == currentDisc.discKey) updateCurrentDisc();
}

}  // namespace

BOOL editDiscProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(dialog);
      return TRUE;  // the focus goes to the artist
    case WM_COMMAND:
      switch (wParam) {
        case IDOK:
          save(dialog);
          return TRUE;
        case IDCANCEL:
          SendMessage(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        case IDC_EDITCOPY:
          copyDiscToClipboard(dialog, naming.disc);
          return TRUE;
        case IDC_EDITLIST:
          if (HIWORD(lParam) == LBN_SELCHANGE) onTrackRowChosen(naming);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      naming.dialog = 0;
      closeDiscDialog(dialog, editDialog, modal);
      return TRUE;
    default:
      return FALSE;
  }
}
