#include "dialogs/config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/globals.h"
#include "app/layout.h"
#include "app/menu_state.h"
#include "app/settings.h"
#include "database/browser.h"
#include "database/records.h"
#include "database/store.h"
#include "display/display_paint.h"
#include "display/track_list.h"
#include "platform/dialogs.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/config_ids.h"
#include "transport/cd_device.h"
#include "transport/player_state.h"
#include "transport/recognition.h"
#include "transport/window_title.h"

namespace {

// The longest data directory the store accepts: a file name must still fit behind it.
constexpr int maxDataPath = 114;

void onInit(HWND dialog) {
  const UINT devices = auxGetNumDevs();
  for (UINT device = 0; device < devices; ++device) {
    // A device that can't describe itself still takes its place, so positions stay device numbers.
    AUXCAPS caps{};
    auxGetDevCaps(device, &caps, sizeof caps);
    caps.szPname[MAXPNAMELEN - 1] = '\0';
    SendDlgItemMessage(dialog, IDC_SOUNDDEVICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caps.szPname));
  }
  SendDlgItemMessage(dialog, IDC_SOUNDDEVICE, CB_SETCURSEL, static_cast<WPARAM>(sound), 0);

  CheckDlgButton(dialog, timeMode != 0 ? IDC_REMAINING : IDC_ELAPSED, BST_CHECKED);
  CheckDlgButton(dialog, title == 1 ? IDC_TITLE_ARTIST : title == 2 ? IDC_TITLE_DISC : IDC_TITLE_TRACK, BST_CHECKED);
  if (beep != 0) CheckDlgButton(dialog, IDC_BEEP, BST_CHECKED);
  if (upexpand != 0) CheckDlgButton(dialog, IDC_UPEXPAND, BST_CHECKED);
  if (autoplay != 0) CheckDlgButton(dialog, IDC_AUTOPLAY, BST_CHECKED);

  char height[16];
  std::snprintf(height, sizeof height, "%d", listheight);
  SetDlgItemText(dialog, IDC_LISTHEIGHT, height);
  SetDlgItemText(dialog, IDC_DATAPATH, dataPath);
}

// The expanded window laid out again for a new list height, as a mode switch would leave it.
void rebuildMainWindow() {
  player.pollingSuspended = 1;
  destroyLayout();
  buildLayout(mainWindow, 0);
  enableMenuItems();
  fillTrackList(mainWindow);
  selectTrackRow(player.orderIndex);
  const DWORD length = currentTrackLength();
  if (length != 0) showPosition(mainWindow, player.trackPosition, static_cast<int>(player.trackPosition * 255u / length));
  SetFocus(focusRing[9]);
  player.pollingSuspended = 0;
}

// The first two characters of the height field when they name a new height from 1 to 99 (the
// layout has been rebuilt for it), else null.
const char* takeListHeight(HWND dialog, char (&text)[3]) {
  GetDlgItemText(dialog, IDC_LISTHEIGHT, text, sizeof text);
  const long value = std::strtol(text, nullptr, 10);
  if (value < 1 || value > 99 || value == listheight) return nullptr;
  listheight = static_cast<std::int16_t>(value);
  if (winstate == 0) rebuildMainWindow();
  return text;
}

int checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }

bool endsWithSeparator(const char* path) {
  const std::size_t length = std::strlen(path);
  return length != 0 && path[length - 1] == '/';
}

void refusePath(HWND dialog) {
  if (beep != 0) MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(dialog, "Path must end with '/'", appName, MB_ICONEXCLAMATION | MB_OK);
}

// Opens (or creates) the database in `path`; true when it is now the data directory.
bool switchDatabase(const char* path) {
  char previous[sizeof dataPath];
  std::strcpy(previous, dataPath);
  std::strcpy(dataPath, path);
  if (!openDatabase()) {
    std::strcpy(dataPath, previous);
    return false;
  }
  readDiscCount();
  closeDatabase();
  return true;
}

// An empty drive keeps its "no disc" title instead of becoming an untitled disc without tracks.
bool discInDrive() { return deviceId != 0 && (player.playerMode & ModeNoDisc) == 0 && player.initWaiting == 0; }

// The disc in the drive looked up again, in the database now in use, and an open browser listing
// that database instead of the old one.
void recogniseAgain() {
  reloadBrowser();
  resetToNoDisc(mainWindow);
  if (discInDrive()) recogniseDisc(mainWindow);
}

void onOk(HWND dialog) {
  ConfigChoice choice;
  char height[3];
  choice.listHeightText = takeListHeight(dialog, height);
  choice.sound = static_cast<int>(SendDlgItemMessage(dialog, IDC_SOUNDDEVICE, CB_GETCURSEL, 0, 0));
  choice.time = checked(dialog, IDC_REMAINING);
  choice.title = checked(dialog, IDC_TITLE_ARTIST) != 0 ? 1 : checked(dialog, IDC_TITLE_DISC) != 0 ? 2 : 0;
  choice.beep = checked(dialog, IDC_BEEP);
  choice.upexpand = checked(dialog, IDC_UPEXPAND);
  choice.autoplay = checked(dialog, IDC_AUTOPLAY);
  sound = static_cast<std::int16_t>(choice.sound);
  timeMode = static_cast<std::int16_t>(choice.time);
  title = static_cast<std::int16_t>(choice.title);
  beep = static_cast<std::int16_t>(choice.beep);
  upexpand = static_cast<std::int16_t>(choice.upexpand);
  autoplay = static_cast<std::int16_t>(choice.autoplay);

  // Everything above is written even when the path is refused; "datafile" only once the database
  // has opened there.
  char path[maxDataPath + 1];
  GetDlgItemText(dialog, IDC_DATAPATH, path, sizeof path);
  if (!endsWithSeparator(path)) {
    writeConfigSettings(choice);
    refusePath(dialog);
    return;
  }
  if (std::strcmp(path, dataPath) != 0) {
    const bool switched = switchDatabase(path);
    if (switched) choice.dataFile = path;
    writeConfigSettings(choice);
    if (!switched) return;
    recogniseAgain();
  } else {
    writeConfigSettings(choice);
  }
  if (discInDrive()) {
    updateWindowTitle((player.playerMode & ModePlaying) != 0 ? TitleSource::BySetting : TitleSource::DiscTitle);
  }
  EndDialog(dialog, IDOK);
}

}  // namespace

BOOL configProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      onInit(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) {
        onOk(dialog);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
