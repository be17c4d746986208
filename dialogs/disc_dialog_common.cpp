#include "dialogs/disc_dialog_common.h"

#include <cstring>

#include "app/globals.h"
#include "app/layout.h"
#include "app/menu_state.h"
#include "app/settings.h"
#include "database/store.h"
#include "display/track_list.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/player_state.h"
#include "transport/recognition.h"
#include "transport/window_title.h"

void closeDiscDialog(HWND dialog, HWND& handle, bool modal) {
  handle = 0;
  if (modal) {
    EndDialog(dialog, 0);
    return;
  }
  DestroyWindow(dialog);
  enableMenuItems();
}

bool saveWorkingCopy(const DiscRecord& disc) {
  std::int32_t stored = -1;
  if (disc.inDatabase == 1 && disc.discKey != 0) stored = findDiscPosition(disc.discKey);
  std::int32_t offset = 0;
  if (stored >= 0) {
    loadDiscAt(stored);  // only for the record's place; editDisc is overwritten below
    offset = editDisc.dataOffset;
  }
  std::memcpy(&editDisc, &disc, sizeof editDisc);
  if (disc.inDatabase == 1 && disc.discKey != 0) {
    editDisc.inDatabase = stored >= 0 ? 1 : 0;
    editDisc.dataOffset = offset;
  }
  return saveEditDisc();
}

void titleMainWindow() {
  updateWindowTitle((player.playerMode & ModePlaying) != 0 ? TitleSource::BySetting : TitleSource::DiscTitle);
}

void showCurrentDiscNames() {
  titleMainWindow();
  refillTrackList();
  if (trackListBox != 0) {
    selectTrackRow(player.orderIndex);
    SetDlgItemText(mainWindow, IDC_TITLE, currentDisc.title);
    SetDlgItemText(mainWindow, IDC_ARTIST, currentDisc.artist);
  }
}

void beepFor(UINT iconType) {
  if (beep != 0) MessageBeep(iconType);
}
