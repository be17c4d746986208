/*
 * Runs the volume dialog, with volumeLevel as the state its handlers share. Opening fills it from
 * the device; each scroll message changes it, limits it, writes it to the device and moves the
 * thumb to match. Every way of closing ends in onClose, which makes the menu item available again.
 */
#include "transport/volume_dialog.h"

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "platform/dialogs.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "resources/volume_ids.h"

std::uint32_t volumeLevel;

namespace {

constexpr std::uint32_t maxLevel = 255;

// The `sound` setting as a device number; -1 (no device chosen) names no device at all.
UINT volumeDevice() { return static_cast<UINT>(static_cast<std::uint16_t>(sound)); }

void onOpen(HWND dialog) {
  HMENU menu = mainWindow != 0 ? GetMenu(mainWindow) : 0;
  if (menu != 0) EnableMenuItem(menu, IDM_VOLUME, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
  HWND bar = GetDlgItem(dialog, IDC_VOLUMEBAR);
  SetScrollRange(bar, SB_CTL, 0, static_cast<int>(maxLevel), FALSE);
  DWORD volume = 0;
  auxGetVolume(volumeDevice(), &volume);
  // Only the low word's channel is read, so a device with unequal channels shows that one, and the
  // first step sets both alike.
  volumeLevel = (volume >> 8) & 0xFF;
  SetScrollPos(bar, SB_CTL, static_cast<int>(volumeLevel), TRUE);
}

void onScroll(HWND dialog, WPARAM code, WORD thumb) {
  switch (code) {
    case SB_LINELEFT:
      // The level is unsigned: 3 - 4 would wrap to a huge number, which the limit below would turn
      // into full volume.
      volumeLevel = volumeLevel <= 4 ? 0 : volumeLevel - 4;
      break;
    case SB_LINERIGHT:
      volumeLevel += 4;
      break;
    case SB_PAGELEFT:
      volumeLevel = volumeLevel <= 16 ? 0 : volumeLevel - 16;
      break;
    case SB_PAGERIGHT:
      volumeLevel += 16;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The thumb comes from the message as a 16-bit number and relies on the limit below.
      volumeLevel = thumb;
      break;
    default:
      // Codes such as the end of a scroll change nothing, so they leave without writing to the
      // device.
      return;
  }
  // Must come before the write: a level of 256 shifted by 8 would spill into the other channel's
  // word. Level 64 goes out as 0x40004000.
  if (volumeLevel > maxLevel) volumeLevel = maxLevel;
  auxSetVolume(volumeDevice(), volumeLevel << 8 | volumeLevel << 24);
  SetScrollPos(GetDlgItem(dialog, IDC_VOLUMEBAR), SB_CTL, static_cast<int>(volumeLevel), TRUE);
}

void onClose(HWND dialog) {
  // The loaded menu, attached or not: a dialog closed in compact mode must not leave the item
  // grayed for good once the window is expanded again.
  if (mainMenu != 0) EnableMenuItem(mainMenu, IDM_VOLUME, MF_BYCOMMAND | MF_ENABLED);
  DestroyWindow(dialog);
  // The main window creates the dialog only while this is 0, so it could not be opened again
  // without the reset.
  volumeDialog = 0;
}

}  // namespace

BOOL volumeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      onOpen(dialog);
      return TRUE;
    case WM_HSCROLL:
      onScroll(dialog, wParam, LOWORD(static_cast<DWORD>(lParam)));
      return FALSE;
    case WM_COMMAND:
      // Goes through WM_CLOSE so that buttons and the window's own close share one path.
      SendMessage(dialog, WM_CLOSE, 0, 0);
      return FALSE;
    case WM_CLOSE:
      onClose(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}
