/*
 * Merges a dialog's disc copy with the record as stored, closes a dialog the way it was opened,
 * and brings the main window in line with currentDisc. The global editDisc is the channel to the
 * store: loadDiscAt fills it and saveEditDisc writes it, so saveWorkingCopy sets it again after
 * each lookup.
 */
#include "dialogs/disc_dialog_common.h"

#include <algorithm>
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

namespace {

constexpr std::uint32_t orderFlags = Programmed | OrderShuffled;

// editDisc takes the play order that the stored record has.
void keepStoredOrder(const DiscRecord& stored) {
  std::memcpy(editDisc.programme, stored.programme, sizeof editDisc.programme);
  editDisc.orderCount = stored.orderCount;
  // Only the two order bits come from the stored record; the other flag bits stay those of the
  // dialog's copy.
  editDisc.flags = (editDisc.flags & ~orderFlags) | (stored.flags & orderFlags);
}

// editDisc takes the names that the stored record has.
void keepStoredNames(const DiscRecord& stored) {
  std::memcpy(editDisc.artist, stored.artist, sizeof editDisc.artist);
  std::memcpy(editDisc.title, stored.title, sizeof editDisc.title);
  // Only slots that both records count are copied: with 12 tracks in editDisc and 10 stored, names
  // 11 and 12 stay as the dialog had them.
  const int tracks = std::min<int>(std::clamp<int>(editDisc.trackCount, 0, maxTracks), stored.trackCount);
  for (int i = 0; i < tracks; ++i) std::memcpy(editDisc.tracks[i].name, stored.tracks[i].name, nameWidth);
}

}  // namespace

bool saveWorkingCopy(const DiscRecord& disc, DiscPart part) {
  std::memcpy(&editDisc, &disc, sizeof editDisc);
  if (disc.discKey == 0) return saveEditDisc();  // unassigned discs are told apart by place alone
  std::int32_t position = -1;
  if (!findDiscRecord(disc.discKey, disc.inDatabase == 1 ? disc.dataOffset : -1, position)) return false;
  DiscRecord stored{};
  if (position >= 0) {
    loadDiscAt(position);
    std::memcpy(&stored, &editDisc, sizeof stored);
  }
  // The load above overwrote editDisc, so the caller's copy goes back in. With no record found,
  // stored is still all zero: inDatabase and dataOffset become 0 and neither part is merged.
  std::memcpy(&editDisc, &disc, sizeof editDisc);
  editDisc.inDatabase = stored.inDatabase;
  editDisc.dataOffset = stored.inDatabase == 1 ? stored.dataOffset : 0;
  if (stored.inDatabase == 1 && part == DiscPart::Names) keepStoredOrder(stored);
  if (stored.inDatabase == 1 && part == DiscPart::Order) keepStoredNames(stored);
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
