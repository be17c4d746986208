/*
 * Fills the store's callback pointers with functions that show message boxes and refresh the menu,
 * track list and browser.
 */
#include "app/store_hooks.h"

#include "app/globals.h"
#include "app/menu_state.h"
#include "database/browser.h"
#include "database/store.h"
#include "display/track_list.h"
#include "platform/user.h"
#include "transport/window_title.h"

namespace {

// The box has no owner, so it can appear before the main window exists.
void showFailureBox(const char* text) { MessageBox(0, text, appName, MB_OK | MB_ICONEXCLAMATION); }

void showDriveDiscUnknown() {
  refillTrackList();
  setUnknownDiscTitle();
}

}  // namespace

void connectStoreToWindows() {
  showStoreFailure = showFailureBox;
  refreshMenuAvailability = enableMenuItems;
  refreshDriveDisc = showDriveDiscUnknown;
  refreshDiscList = refillBrowserList;
}
