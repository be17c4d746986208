/*
 * Builds and removes the main window's children for the expanded and the compact mode, places the
 * window and moves the focus round the Tab ring. buildLayout chooses the builder by winstate; the
 * expanded one computes its coordinates from charWidth and lineHeight, which must be set before.
 * Controls that take part in the ring are subclassed as they are created. On a mode switch the old
 * children must go before the new ones are built, because both modes keep their handles in the
 * same arrays.
 */
#include "app/layout.h"

#include <algorithm>

#include "app/globals.h"
#include "app/menu_state.h"
#include "app/settings.h"
#include "database/records.h"
#include "display/display_paint.h"
#include "display/track_list.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "transport/player_state.h"

std::int16_t charWidth = 0;
std::int16_t lineHeight = 0;
HMENU mainMenu = 0;
std::int16_t ledRight = 0;
std::int16_t ledTop = 0;

HWND trackListBox = 0;
HWND positionBar = 0;
HWND artistField = 0;
HWND titleField = 0;
HWND lengthField = 0;
HWND tracksField = 0;
HWND infoFrame = 0;

HWND focusRing[10] = {};
std::int16_t focusIndex = 0;

namespace {

// The procedure each control had before it was subclassed, at the same index as its handle in
// focusRing.
WNDPROC savedProcedures[10] = {};
int expandedHeight = 0;  // of the expanded window as last laid out, for the upward collapse

// How much of a window placed by xpos and ypos must stay on the screen, so that its caption can
// still be caught with the mouse.
constexpr int keptOnScreen = 40;

// The stored position and list height are used as far as the screen can show them; the settings
// keep what the file says until the user moves the window or picks another height.
int onScreenX(int x, int width) {
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  // With a width of 330 and a screen of 1024, x may run from -290 to 984. The inner max keeps the
  // upper bound from dropping below the lower one, which std::clamp does not allow.
  return std::clamp(x, keptOnScreen - width, std::max(keptOnScreen - width, screen - keptOnScreen));
}

int onScreenY(int y) {
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  return std::clamp(y, 0, std::max(0, screen - GetSystemMetrics(SM_CYCAPTION)));
}

// listheight rows, at least one and no more than fit on the screen beside the rest of the
// expanded window.
int listRowsThatFit(int heightWithoutList) {
  // The max guards against dividing by zero while lineHeight is not yet set. With 768 pixels of
  // screen, 268 taken by the rest and rows of 13, 38 rows fit.
  const int room = (GetSystemMetrics(SM_CYSCREEN) - heightWithoutList) / std::max<int>(1, lineHeight);
  return std::clamp<int>(listheight, 1, std::max(1, room));
}

}  // namespace

std::int16_t scaled(std::int16_t a, int multiplier, int divisor) {
  // The product is cut to 16 bits before the division, so it has to stay within 32767: with a
  // multiplier of 189, a may be at most 173. For a = 8, 189 / 4 gives 1512 / 4 = 378.
  auto product = static_cast<std::int16_t>(a * multiplier);
  return static_cast<std::int16_t>(product / divisor);
}

namespace {

HWND createChild(LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height,
                 HWND parent, int id) {
  // For a child window the menu parameter carries the control's id, which focusRingStep reads
  // back.
  return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                      static_cast<HMENU>(id), appInstance, nullptr);
}

// Tab and Shift+Tab round the ring; first is the ring index of control number `firstId`.
LRESULT focusRingStep(HWND control, UINT message, WPARAM wParam, LPARAM lParam, int firstId,
                      int lastEntry) {
  // The ring index comes from the control's id, so the ids must run on without a gap in ring
  // order: list, bar, then the eight buttons in the expanded mode.
  int k = GetWindowWord(control, GWW_ID) - firstId;
  if (k < 0 || k > lastEntry) return DefWindowProc(control, message, wParam, lParam);
  WNDPROC saved = savedProcedures[k];
  if (message == WM_SETFOCUS) {
    // Recorded on every focus change, so a mouse click moves the place in the ring as Tab does.
    focusIndex = static_cast<std::int16_t>(k);
  } else if (message == WM_KEYDOWN && wParam == VK_TAB) {
    // A negative key state means Shift is down. The ends wrap: Shift+Tab on entry 0 goes to
    // lastEntry, and Tab on lastEntry goes to 0.
    int next = GetKeyState(VK_SHIFT) < 0 ? (k == 0 ? lastEntry : k - 1) : (k == lastEntry ? 0 : k + 1);
    SetFocus(focusRing[next]);
  }
  return CallWindowProc(saved, control, message, wParam, lParam);
}

// Each mode needs its own procedure because the same button sits at a different index: IDC_PLAY is
// entry 2 here and entry 0 in the compact ring.
LRESULT expandedRingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return focusRingStep(control, message, wParam, lParam, IDC_TRACKLIST, 9);
}

LRESULT compactRingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return focusRingStep(control, message, wParam, lParam, IDC_PLAY, 7);
}

void joinRing(int index, HWND control, WNDPROC ringProc) {
  focusRing[index] = control;
  savedProcedures[index] = reinterpret_cast<WNDPROC>(
      SetWindowLong(control, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(ringProc)));
}

void setLabelFont(HWND control) { SendMessage(control, WM_SETFONT, labelFont, FALSE); }

void buildExpanded(HWND window, int modeSwitch) {
  // m is the side margin, w the shared width of frame, list and bar, g the vertical gap. A
  // charWidth of 8 and a lineHeight of 13 give 10, 378 and 8.
  const std::int16_t m = scaled(charWidth, 5, 4);
  const std::int16_t w = scaled(charWidth, 189, 4);
  const std::int16_t g = scaled(lineHeight, 5, 8);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const int scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  int y = 0;

  InvalidateRect(window, nullptr, TRUE);
  if (mainMenu == 0) mainMenu = LoadMenu(appInstance, "VORNMENU");
  SetMenu(window, mainMenu);
  // ontop can change before the menu is first loaded, so the check mark is set from it here.
  CheckMenuItem(mainMenu, IDM_ONTOP, ontop != 0 ? MF_CHECKED : MF_UNCHECKED);

  infoFrame = createChild("button", nullptr, BS_GROUPBOX, m, y, w, scaled(lineHeight, 29, 8), window,
                          IDC_INFOFRAME);
  const std::int16_t labelX = scaled(charWidth, 30, 4);
  const std::int16_t secondRow = scaled(lineHeight, 18, 8);
  artistField = createChild("static", nullptr, SS_LEFT, labelX, lineHeight, charWidth * 29, lineHeight,
                            window, IDC_ARTIST);
  titleField = createChild("static", nullptr, SS_LEFT, labelX, secondRow, charWidth * 29, lineHeight,
                           window, IDC_TITLE);
  tracksField = createChild("static", "0", SS_LEFT, charWidth * 43, lineHeight, scaled(charWidth, 18, 4),
                            lineHeight, window, IDC_TRACKS);
  lengthField = createChild("static", "00:00", SS_LEFT, charWidth * 43, secondRow, charWidth * 5,
                            lineHeight, window, IDC_LENGTH);

  y = scaled(lineHeight, 29, 8) + g;
  // y is the top of the list here. This sum must match the final height below, less listPixels; if
  // only one of them changes, the row limit no longer fits the real window.
  const int heightWithoutList =
      g + y + scaled(lineHeight, 6, 8) + scrollHeight + g + 28 + caption + GetSystemMetrics(SM_CYMENU);
  const int listPixels = listRowsThatFit(heightWithoutList) * lineHeight;
  trackListBox = createChild("listbox", nullptr,
                             WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                 LBS_HASSTRINGS | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT |
                                 LBS_DISABLENOSCROLL,
                             m, y, w, listPixels, window, IDC_TRACKLIST);
  joinRing(0, trackListBox, expandedRingProc);

  y = y + scaled(lineHeight, 6, 8) + listPixels;
  positionBar = createChild("scrollbar", nullptr, SBS_HORZ | WS_TABSTOP, m, y, w, scrollHeight, window,
                            IDC_POSITIONBAR);
  SetScrollRange(positionBar, SB_CTL, 0, 255, FALSE);
  joinRing(1, positionBar, expandedRingProc);

  y = y + scrollHeight + g;
  for (int i = 0; i < 8; ++i) {
    HWND button = createChild("button", nullptr, BS_OWNERDRAW | WS_TABSTOP, m + 28 * i, y, 28, 28, window,
                              IDC_PLAY + i);
    joinRing(2 + i, button, expandedRingProc);
  }

  for (HWND control : {titleField, artistField, tracksField, lengthField, trackListBox}) setLabelFont(control);

  ledRight = static_cast<std::int16_t>(m + w);
  ledTop = static_cast<std::int16_t>(y + 5);

  const int width = 2 * m + w;
  const int height = g + y + 28 + caption + GetSystemMetrics(SM_CYMENU);
  expandedHeight = height;
  int top = ypos;
  // On a switch with upexpand, ypos is still the compact window's top, and the bottom edge is to
  // stay put. With a caption of 20, ypos 600 and height 400, the bottom is 649 and the new top
  // 249. caption + 29 must equal the height in buildCompact.
  if (upexpand != 0 && modeSwitch == 1) top = ypos + (caption + 29) - height;
  MoveWindow(window, onScreenX(xpos, width), onScreenY(top), width, height, TRUE);
}

void buildCompact(HWND window, int modeSwitch) {
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  for (int i = 0; i < 8; ++i) {
    HWND button = createChild("button", nullptr, BS_OWNERDRAW | WS_TABSTOP, 28 * i, 0, 28, 28, window,
                              IDC_PLAY + i);
    joinRing(i, button, compactRingProc);
  }
  ledRight = 327;
  ledTop = 5;

  const int height = caption + 29;
  int top = ypos;
  // The reverse of the upward expansion: from top 249 and an expandedHeight of 400, a compact
  // height of 49 brings the top back to 600.
  if (upexpand != 0 && modeSwitch == 1) top = ypos + expandedHeight - height;
  MoveWindow(window, onScreenX(xpos, 330), onScreenY(top), 330, height, TRUE);
}

// Takes the handle by reference to zero it, so a second call does nothing.
void destroyIfThere(HWND& control) {
  if (control != 0) DestroyWindow(control);
  control = 0;
}

}  // namespace

void buildLayout(HWND window, int modeSwitch) {
  if (winstate == 0) {
    buildExpanded(window, modeSwitch);
  } else {
    buildCompact(window, modeSwitch);
  }
}

void destroyLayout() {
  // The ring includes the list and the bar, which is why their own variables are only zeroed
  // further down. Entries 8 and 9 are 0 in compact mode and are skipped.
  for (HWND& control : focusRing) destroyIfThere(control);
  for (HWND* control : {&lengthField, &tracksField, &titleField, &artistField, &infoFrame}) {
    destroyIfThere(*control);
  }
  // The menu is detached but not destroyed: its handle serves the next expanded layout and takes
  // check marks meanwhile.
  if (mainMenu != 0) SetMenu(mainWindow, 0);
  trackListBox = 0;
  positionBar = 0;
}

void switchDisplayMode() {
  // Set before the first child goes and cleared only after the new ones are filled, so that
  // polling needn't meet a half-built window.
  player.pollingSuspended = 1;
  winstate = winstate == 0 ? 1 : 0;
  destroyLayout();
  buildLayout(mainWindow, 1);
  enableMenuItems();
  fillTrackList(mainWindow);
  selectTrackRow(player.orderIndex);
  const int track = player.currentTrack;
  if (track >= 1 && track <= maxTracks) {
    const auto length = static_cast<std::uint32_t>(currentDisc.tracks[track - 1].length);
    // Scales the position to the bar's range of 0 to 255: 9000 of 18000 gives 127. A length of 0
    // is excluded above, as it would divide by zero.
    if (length != 0) showPosition(mainWindow, player.trackPosition, static_cast<int>(player.trackPosition * 255u / length));
  }
  // Entry 9 of the expanded ring and entry 7 of the compact one are the same button, the last.
  SetFocus(focusRing[winstate == 0 ? 9 : 7]);
  player.pollingSuspended = 0;
}

void resetLayoutGlobals() {
  charWidth = 0;
  lineHeight = 0;
  mainMenu = 0;
  ledRight = 0;
  ledTop = 0;
  // Only forgets the handles; windows that still exist have to be destroyed beforehand.
  trackListBox = positionBar = artistField = titleField = lengthField = tracksField = infoFrame = 0;
  for (int i = 0; i < 10; ++i) {
    focusRing[i] = 0;
    savedProcedures[i] = nullptr;
  }
  focusIndex = 0;
  expandedHeight = 0;
}
