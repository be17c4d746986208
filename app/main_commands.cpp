/*
 * Carries out the main window's menu commands, whether they come from the menu or from a shortcut.
 * The disc dialogs work on the one shared copy in editDisc, so openDiscDialog refuses to refill it
 * while the browser or the same dialog is open. Options that are switched on and off change their
 * state first and then the check mark, if the menu has been loaded.
 */
#include "app/main_commands.h"

#include <cstring>

#include "app/dialog_procs.h"
#include "app/globals.h"
#include "app/layout.h"
#include "app/menu_state.h"
#include "app/names_lookup.h"
#include "app/settings.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "dialogs/about.h"
#include "display/clipboard_copy.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"

namespace {

HWND createModeless(LPCSTR templateName, DLGPROC procedure) {
  if (procedure == nullptr) return 0;
  return CreateDialog(appInstance, templateName, mainWindow, procedure);
}

// 902, 905 and 910: a disc dialog over a fresh working copy.
void openDiscDialog(HWND& handle, LPCSTR templateName, DLGPROC procedure, bool copyCurrentDisc) {
  // For New Disc this is the sole guard; Edit and Program have already passed discDialogOpen.
  if (browserDialog != 0 || handle != 0) return;
  // The copy must be ready before the dialog is created, because CreateDialog runs the procedure's
  // initialisation before it returns. Without copyCurrentDisc the dialog starts from an all-zero
  // record.
  std::memset(&editDisc, 0, sizeof editDisc);
  if (copyCurrentDisc) std::memcpy(&editDisc, &currentDisc, sizeof editDisc);
  handle = createModeless(templateName, procedure);
  // Grayed only when a dialog really opened; otherwise there would be no dialog whose closing
  // could bring the items back.
  if (handle != 0) grayForDialog();
}

void showHelp(HWND window) {
  char path[pathBufferSize];
  makeDataPath(path, "vorn.hlp", PathBase::ProgramDirectory);
  WinHelp(window, path, HELP_CONTENTS, 0);
}

void toggleOnTop(HWND window) {
  ontop = ontop == 0 ? 1 : 0;
  // The two flags make the call ignore the zero position and size, so only the stacking order
  // changes.
  SetWindowPos(window, ontop != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // mainMenu is 0 until the first expanded layout, which then sets the mark from ontop itself.
  if (mainMenu != 0) CheckMenuItem(mainMenu, IDM_ONTOP, MF_BYCOMMAND | (ontop != 0 ? MF_CHECKED : MF_UNCHECKED));
}

void toggleDiscOption(std::uint32_t bit, UINT command) {
  // Flips this bit alone, and only in currentDisc; nothing is saved here.
  currentDisc.flags ^= bit;
  if (mainMenu != 0) {
    CheckMenuItem(mainMenu, command, MF_BYCOMMAND | ((currentDisc.flags & bit) != 0 ? MF_CHECKED : MF_UNCHECKED));
  }
}

}  // namespace

bool onMenuCommand(HWND window, int command) {
  switch (command) {
    case IDM_CONTENTS:
      showHelp(window);
      return true;
    case IDM_EXIT:
      SendMessage(window, WM_CLOSE, 0, 0);
      return true;
    // Edit and Program wait for every other disc dialog, New Disc only for the browser and itself.
    // The menu is grayed alike, but a shortcut in compact mode (no menu) still comes.
    case IDM_EDITDISC:
      if (!discDialogOpen()) openDiscDialog(editDialog, "CDINPUT", editDiscDialogProc, true);
      return true;
    case IDM_DATABASE:
      if (browserDialog == 0) {
        browserDialog = createModeless("VORNASE", browserDialogProc);
        if (browserDialog != 0) grayForDialog();
      }
      return true;
    case IDM_ABOUT:
      DialogBox(appInstance, "CDABOUT", window, aboutDialogProc);
      return true;
    case IDM_PROGRAM:
      if (!discDialogOpen()) openDiscDialog(programDialog, "CDPROG", programDialogProc, true);
      return true;
    case IDM_CONFIG:
      if (configDialogProc != nullptr) DialogBox(appInstance, "CDCONFIG", window, configDialogProc);
      return true;
    case IDM_VOLUME:
      // Opened without touching editDisc or graying the menu, so it can stand beside a disc
      // dialog.
      if (volumeDialog == 0) volumeDialog = createModeless("CDVOL", volumeDialogProc);
      return true;
    case IDM_COPY:
      copyDiscToClipboard(window, currentDisc);
      return true;
    case IDM_ONTOP:
      toggleOnTop(window);
      return true;
    case IDM_ADDDISC:
      openDiscDialog(newDiscDialog, "CDADDNEW", newDiscDialogProc, false);
      return true;
    case IDM_AUTOREPLAY:
      toggleDiscOption(AutoReplay, IDM_AUTOREPLAY);
      return true;
    case IDM_SHUFFLE:
      toggleDiscOption(RandomShuffle, IDM_SHUFFLE);
      return true;
    case IDM_LOOKUP:
      lookUpCurrentDisc(window);
      return true;
    default:
      return false;
  }
}
