/*
 * Turns the main window's messages into calls on the layout, the display, the transport and the
 * name look-up, with mainWindowProc as the dispatcher. Creation measures the fonts and builds the
 * layout; a command is offered to the controls first and to the menu second. A close removes the
 * layout and destroys the window, and the WM_DESTROY this causes saves the settings and ends the
 * message loop. Until creation is done, creatingWindow keeps moves from being recorded.
 */
#include "app/main_window.h"

#include "app/globals.h"
#include "app/layout.h"
#include "app/main_commands.h"
#include "app/names_lookup.h"
#include "app/remote_commands.h"
#include "app/settings.h"
#include "database/store.h"
#include "display/button_faces.h"
#include "display/display_paint.h"
#include "platform/gdi.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/cd_device.h"
#include "transport/commands.h"

std::uint8_t creatingWindow = 1;

namespace {

// charWidth comes from the font the device context starts with, lineHeight from labelFont, so the
// fonts must exist before the window is created. Both are set before buildLayout runs.
void onCreate(HWND window) {
  mainWindow = window;
  HDC dc = GetDC(window);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  charWidth = static_cast<std::int16_t>(metrics.tmAveCharWidth);
  HGDIOBJ previous = SelectObject(dc, labelFont);
  GetTextMetrics(dc, &metrics);
  lineHeight = static_cast<std::int16_t>(metrics.tmHeight + metrics.tmExternalLeading);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);

  buildLayout(window, 0);
  creatingWindow = 0;
  if (ontop != 0) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void onDestroy(HWND window) {
  writeSettingsOnClose(IsIconic(window) ? WindowShown::Minimized : WindowShown::Normal,
                       GetSystemMetrics(SM_CYCAPTION));
  // Joins the worker thread. A WM_NAMESFOUND it has already posted does no harm, because
  // onNamesFound returns when no look-up is busy.
  stopLookUp();
  closeDatabase();
  PostQuitMessage(0);
  cdClose();
  DeleteObject(ledFont);
  DeleteObject(labelFont);
  ledFont = 0;
  labelFont = 0;
  if (mainMenu != 0) DestroyMenu(mainMenu);
  mainMenu = 0;
  RemoveFontResource("cdfont.fon");
  mainWindow = 0;
}

void onMove(HWND window, LPARAM lParam) {
  // Moves during creation would overwrite the position that was read from the settings file.
  if (creatingWindow != 0) return;
  // The halves are signed 16-bit values: 0xFFF6 means -10, left of the screen's origin.
  const int x = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  const int y = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
  const int menuBar = winstate == 0 ? GetSystemMetrics(SM_CYMENU) : -1;
  // The arithmetic counts the frame's top border within the caption height. Here the border lies
  // above the caption, which shows wherever no menu bar is attached (compact mode, and the close
  // after the menu has been detached): without this the window would creep down a pixel at every
  // start.
  const int border = GetMenu(window) == 0 ? GetSystemMetrics(SM_CYBORDER) : 0;
  xpos = static_cast<std::int16_t>(x - 1);
  // With a caption of 19 and an attached menu of 18, y = 100 gives 100 - 19 - 18 - 1 = 62. In
  // compact mode the menuBar value of -1 cancels the - 1, so a border of 1 gives 100 - 19 - 1 =
  // 80.
  ypos = static_cast<std::int16_t>(y - GetSystemMetrics(SM_CYCAPTION) - menuBar - 1 - border);
}

void onPaint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  paintDisplay(dc);
  EndPaint(window, &paint);
}

// Buttons, the track list and the expand button; false for numbers that are not controls.
bool onControl(HWND window, int id, LPARAM lParam) {
  switch (id) {
    case IDC_TRACKLIST:
      if (HIWORD(static_cast<DWORD>(lParam)) == LBN_SELCHANGE) onTrackListSelection(window);
      return true;
    case IDC_PLAY: playPause(window); return true;
    case IDC_STOP: stopPlaying(window); return true;
    case IDC_PREVIOUS: previousEntry(window); return true;
    case IDC_NEXT: nextEntry(window); return true;
    case IDC_ABREPEAT: abRepeat(window); return true;
    case IDC_RANDOM: randomOrder(window, lParam); return true;
    case IDC_EJECT: eject(window); return true;
    case IDC_EXPAND: switchDisplayMode(); return true;
    default: return false;
  }
}

}  // namespace

namespace {

constexpr UINT WM_SOURCEPROBLEM = WM_USER + 100;
// Holds one text: a second problem before the first is shown replaces it, and the second message
// then finds nothing to show.
std::string pendingProblem;

}  // namespace

void showSourceProblemLater(const std::string& text) {
  pendingProblem = text;
  if (mainWindow != 0) PostMessage(mainWindow, WM_SOURCEPROBLEM, 0, 0);
}

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SOURCEPROBLEM: {
      // Taken out before the box opens: the box runs its own message loop, and a problem arriving
      // during it must not be cleared afterwards.
      const std::string text = std::move(pendingProblem);
      pendingProblem.clear();
      if (!text.empty()) MessageBox(window, text.c_str(), appName, MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    case WM_CREATE:
      onCreate(window);
      return 0;
    case WM_DESTROY:
      onDestroy(window);
      return 0;
    case WM_MOVE:
      onMove(window, lParam);
      return 0;
    case WM_SETFOCUS:
      if (focusRing[focusIndex] != 0) SetFocus(focusRing[focusIndex]);
      return 0;
    case WM_PAINT:
      onPaint(window);
      return 0;
    case WM_CLOSE:
      destroyLayout();
      // WM_DESTROY is handled inside this call, so onDestroy runs with the layout already gone.
      DestroyWindow(window);
      return 0;
    case WM_SYSCOLORCHANGE:
      return 0;  // the platform's controls take the system colours as they paint
    case WM_DRAWITEM:
      drawButtonFace(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 0;
    case WM_COMMAND:
      if (onControl(window, wParam, lParam) || onMenuCommand(window, wParam)) return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_HSCROLL:
      if (positionBar != 0 && HIWORD(static_cast<DWORD>(lParam)) == positionBar) {
        onPositionBar(window, wParam, LOWORD(static_cast<DWORD>(lParam)));
      }
      return 0;
    case MM_MCINOTIFY:
      onPlayEnded(window, wParam);
      return 0;
    case WM_NAMESFOUND:
      onNamesFound(window);
      return 0;
    case WM_REMOTECOMMAND:
      runRemoteCommand(static_cast<RemoteCommand>(wParam));
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
