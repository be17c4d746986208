/*
 * Keeps the disc commands of the menu in step with the disc and the open dialogs, and puts the
 * player's state back to "no disc". Enabling and graying are separate: enableMenuItems only
 * enables, so a command that has become unavailable must be grayed by one of the two gray
 * functions. These three work on the menu attached to the window and do nothing while it is
 * detached.
 */
#include "app/menu_state.h"

#include <cstring>

#include "app/globals.h"
#include "app/layout.h"
#include "database/browser.h"
#include "database/records.h"
#include "display/track_list.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/player_state.h"
#include "transport/window_title.h"

namespace {

// The menu attached to the main window now: none in compact mode, where changes would be lost.
HMENU attachedMenu() {
  if (mainMenu == 0 || mainWindow == 0) return 0;
  return GetMenu(mainWindow);
}

void enable(HMENU menu, UINT command) { EnableMenuItem(menu, command, MF_BYCOMMAND | MF_ENABLED); }
void gray(HMENU menu, UINT command) { EnableMenuItem(menu, command, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED); }

}  // namespace

bool discDialogOpen() { return browserDialog != 0 || editDialog != 0 || programDialog != 0 || newDiscDialog != 0; }

// A one-track disc with no dialog open gets every command here except Program, which needs at
// least two tracks. While a dialog is open, only Copy can be enabled.
void enableMenuItems() {
  HMENU menu = attachedMenu();
  if (menu == 0) return;
  const bool noDialog = !discDialogOpen();
  const int tracks = currentDisc.trackCount;
  if (tracks != 0 && noDialog) enable(menu, IDM_EDITDISC);
  if (tracks != 0 && noDialog) enable(menu, IDM_LOOKUP);
  if (noDialog) enable(menu, IDM_DATABASE);
  if (tracks > 1 && noDialog) enable(menu, IDM_PROGRAM);
  if (tracks != 0) enable(menu, IDM_COPY);
}

void grayForDialog() {
  HMENU menu = attachedMenu();
  if (menu == 0) return;
  gray(menu, IDM_EDITDISC);
  gray(menu, IDM_DATABASE);
  gray(menu, IDM_PROGRAM);
  gray(menu, IDM_LOOKUP);
}

// View Database is left alone, since it needs no disc.
void grayForNoDisc() {
  HMENU menu = attachedMenu();
  if (menu == 0) return;
  gray(menu, IDM_EDITDISC);
  gray(menu, IDM_PROGRAM);
  gray(menu, IDM_LOOKUP);
}

void resetToNoDisc(HWND window) {
  clearTrackList();
  // A count of zero also makes the name look-up treat its stored disc information as not belonging
  // to the current disc.
  currentDisc.trackCount = 0;
  currentDisc.orderCount = 0;
  currentDisc.discKey = 0;
  currentDisc.inDatabase = 0;
  player.trackPosition = 0;
  if (positionBar != 0) {
    // The range is set without a redraw, so the bar is drawn once, by the next call.
    SetScrollRange(positionBar, SB_CTL, 0, 255, FALSE);
    SetScrollPos(positionBar, SB_CTL, 0, TRUE);
  }
  currentDisc.title[0] = '\0';
  currentDisc.artist[0] = '\0';
  std::strcpy(currentDisc.lengthText, "00:00");
  player.orderIndex = 0;
  currentDisc.flags = 0;
  player.showPlayFace = 1;
  setNoDiscTitle(window);
  InvalidateRect(window, nullptr, FALSE);
  grayForNoDisc();
  // The check marks go even while the menu is detached.
  if (mainMenu != 0) {
    CheckMenuItem(mainMenu, IDM_AUTOREPLAY, MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(mainMenu, IDM_SHUFFLE, MF_BYCOMMAND | MF_UNCHECKED);
  }
}
