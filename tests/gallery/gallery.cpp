/*
 * Builds a window of sample controls and keeps a text log of the messages they cause. create()
 * resets the log and tick count, registers the menu and icon, makes the window and its children,
 * and starts the timer. From then on galleryProc receives the messages, logs those it handles and
 * passes drawing and scrolling to their handlers. The log, the button faces and the tick count are
 * shared by the whole process, so the code serves one gallery at a time. The caller has to run the
 * message loop, which WM_DESTROY ends.
 */
#include "gallery.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gdi/surface.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace gallery {

namespace {

std::vector<std::string> log;
std::string logFile;
// Kept after the window is gone: create() fills only the empty slots, so a later gallery uses the
// same bitmaps.
HBITMAP faces[4][2] = {};  // [button][0 up, 1 pressed]
int ticks = 0;

void record(const std::string& line) {
  log.push_back(line);
  if (!logFile.empty()) {
    // Opened for appending and closed again for each line, so the line has reached the file when
    // record returns and another process can follow the log.
    std::ofstream out(logFile, std::ios::app);
    out << line << '\n';
  }
}

// Faces drawn once into bitmaps: a black border, white highlight, grey shadow, light grey face and
// a glyph (moved one pixel down and right when pressed).
void drawGlyph(HDC dc, int button, int shift) {
  // A stock brush belongs to the system and is not deleted here, unlike the brushes in makeFace.
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const int x = 9 + shift;
  const int y = 8 + shift;
  auto bar = [&](int l, int t, int w, int h) {
    // FillRect leaves out the right and bottom edges, so left + width and top + height cover
    // exactly w by h pixels.
    RECT r{l, t, l + w, t + h};
    FillRect(dc, &r, black);
  };
  auto triangleRight = [&](int l) {
    // Six one-pixel columns, each starting one row lower and two pixels shorter than the last:
    // heights 12, 10, 8, 6, 4, 2 form the point on the right.
    for (int i = 0; i < 6; ++i) bar(l + i, y + i, 1, 12 - 2 * i);
  };
  auto triangleLeft = [&](int r) {
    // Here r is the rightmost column and the drawing runs to the left. For Previous, x + 8 fills
    // columns x + 3 to x + 8, one pixel clear of the two-pixel bar at x.
    for (int i = 0; i < 6; ++i) bar(r - i, y + i, 1, 12 - 2 * i);
  };
  switch (button) {
    case 0: triangleRight(x + 2); break;           // Play
    case 1: bar(x, y + 1, 10, 10); break;           // Stop
    case 2: bar(x, y, 2, 12); triangleLeft(x + 8); break;   // Previous
    case 3: triangleRight(x); bar(x + 7, y, 2, 12); break;  // Next
    default: break;
  }
}

HBITMAP makeFace(int button, bool pressed) {
  HDC mem = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(0, 28, 28);
  HGDIOBJ old = SelectObject(mem, bitmap);
  auto fill = [&](int l, int t, int r, int b, COLORREF c) {
    RECT rect{l, t, r, b};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(mem, &rect, brush);
    DeleteObject(brush);
  };
  fill(0, 0, 28, 28, RGB(0, 0, 0));
  // One pixel smaller on each side than the black fill before it, which leaves that pixel as the
  // border.
  fill(1, 1, 27, 27, RGB(192, 192, 192));
  if (pressed) {
    fill(1, 1, 27, 2, RGB(128, 128, 128));
    fill(1, 1, 2, 27, RGB(128, 128, 128));
  } else {
    fill(1, 1, 27, 3, RGB(255, 255, 255));
    fill(1, 1, 3, 27, RGB(255, 255, 255));
    // Drawn after the highlight, so where the two meet, at the lower left and upper right corners,
    // the shadow wins. Changing the order changes those corners.
    fill(1, 25, 27, 27, RGB(128, 128, 128));
    fill(25, 1, 27, 27, RGB(128, 128, 128));
  }
  drawGlyph(mem, button, pressed ? 1 : 0);
  // The bitmap must leave this DC before the DC is deleted, because a bitmap can be selected into
  // only one DC at a time and onDrawItem selects it into another.
  SelectObject(mem, old);
  DeleteDC(mem);
  return bitmap;
}

// A 32 x 32 icon resource made in code: a navy disc with a white hole on light grey. Icon
// resources are PNG bytes, so the picture goes through a PNG file once.
void registerIcon() {
  // Static, so the bytes outlive the call and the picture is encoded once. If that fails the
  // vector stays empty and the next create() tries again.
  static std::vector<char> png;
  if (png.empty()) {
    platform::gdi::Surface icon(32, 32, 0xC0C0C0);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // Squared distance from (16, 16), which avoids a square root. Below 196 is the disc and
        // below 16 the hole: (16, 19) gives 9 and is white, (16, 20) gives 16 and is navy.
        const int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
        if (d2 < 14 * 14) icon.setPixel(x, y, d2 < 4 * 4 ? 0xFFFFFF : 0x000080);
      }
    }
    // The process number keeps galleries running in parallel from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("gallery-icon-" + std::to_string(getpid()) + ".png");
    if (platform::gdi::savePng(icon, path.string())) {
      std::ifstream in(path, std::ios::binary);
      png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // With an error_code, remove reports a failure instead of throwing, so a leftover or absent
    // file does not stop the gallery.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  if (!png.empty()) platform::resources::add(platform::resources::Type::Icon, "GALLERYICON", png.data(), png.size());
}

void onDrawItem(const DRAWITEMSTRUCT* di) {
  // Logged before the check below, so draw requests that are then ignored still appear in the log.
  record("drawitem " + std::to_string(di->CtlID) + " " + std::to_string(di->itemAction) + " " +
         std::to_string(di->itemState));
  const int button = static_cast<int>(di->CtlID) - kPlay;
  // Also guards the array: only control numbers 102 to 105 give an index from 0 to 3 into faces.
  if (di->CtlType != ODT_BUTTON || button < 0 || button > 3) return;
  const HBITMAP face = faces[button][(di->itemState & ODS_SELECTED) ? 1 : 0];
  HDC mem = CreateCompatibleDC(di->hDC);
  HGDIOBJ old = SelectObject(mem, face);
  const RECT& r = di->rcItem;
  // Copies as many pixels as the item is large, from the bitmap's corner. The buttons are created
  // 28 x 28 to match the faces.
  BitBlt(di->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  // The focus mark is a dotted frame, every second pixel, four pixels inside the button, and is
  // left out while the button is pressed. The right and bottom edges are exclusive, hence the - 1
  // below.
  if ((di->itemState & ODS_FOCUS) && !(di->itemState & ODS_SELECTED)) {
    RECT focus{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
    for (int x = focus.left; x < focus.right; x += 2) {
      SetPixel(di->hDC, x, focus.top, RGB(0, 0, 0));
      SetPixel(di->hDC, x, focus.bottom - 1, RGB(0, 0, 0));
    }
    for (int y = focus.top; y < focus.bottom; y += 2) {
      SetPixel(di->hDC, focus.left, y, RGB(0, 0, 0));
      SetPixel(di->hDC, focus.right - 1, y, RGB(0, 0, 0));
    }
  }
}

// The position bar behaves like the player's: line 5, page 32, the thumb followed while dragged.
void onHScroll(HWND hwnd, WPARAM code, LPARAM lParam) {
  // The low word of lParam carries the thumb position and the high word the bar's handle. The cast
  // to short keeps the sign of a negative position.
  const int thumb = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
  const HWND bar = static_cast<HWND>(HIWORD(static_cast<DWORD>(lParam)));
  record("hscroll " + std::to_string(code) + " " + std::to_string(thumb));
  int pos = GetScrollPos(bar, SB_CTL);
  switch (code) {
    case SB_LINELEFT: pos -= 5; break;
    case SB_LINERIGHT: pos += 5; break;
    case SB_PAGELEFT: pos -= 32; break;
    case SB_PAGERIGHT: pos += 32; break;
    case SB_THUMBPOSITION: pos = thumb; break;
    case SB_LEFT: pos = 0; break;
    case SB_RIGHT: pos = 255; break;
    // Other codes are logged but change neither the bar nor the text.
    default: return;
  }
  // Steps may overshoot: a page right from 250 gives 282, which becomes 255, and a line left from
  // 3 gives -2, which becomes 0.
  pos = pos < 0 ? 0 : (pos > 255 ? 255 : pos);
  // A scroll bar control only reports what the user did; without this call the thumb would not
  // stay at the new position.
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  char text[32];
  wsprintf(text, "Position %d", pos);
  SetWindowText(GetDlgItem(hwnd, kArtist), text);
}

LRESULT galleryProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      // The cast to short shows a control number of -1 as -1 and not as 65535. The notification
      // code is the high word of lParam.
      record("command " + std::to_string(static_cast<int>(static_cast<short>(wParam))) + " " +
             std::to_string(HIWORD(static_cast<DWORD>(lParam))));
      // Only Exit acts. It leads through WM_DESTROY to the end of the message loop; other commands
      // are just logged.
      if (wParam == kMenuExit) DestroyWindow(hwnd);
      return 0;
    case WM_DRAWITEM: onDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_HSCROLL: onHScroll(hwnd, wParam, lParam); return 0;
    case WM_TIMER: {
      ++ticks;
      record("timer " + std::to_string(ticks));
      char text[32];
      wsprintf(text, "Ticks: %d", ticks);
      SetWindowText(GetDlgItem(hwnd, kTicks), text);
      return 0;
    }
    case WM_DESTROY:
      KillTimer(hwnd, kTimer);
      record("destroy");
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

const MenuResourceItem fileItems[] = {{"E&xit", kMenuExit, 0, nullptr, 0}};
const MenuResourceItem helpItems[] = {{"&About Gallery...", kMenuAbout, 0, nullptr, 0}};
// Each popup entry points to its item array and gives its length, so the 1 has to change when an
// item is added to that array.
const MenuResourceItem menuBar[] = {{"&File", 0, MF_POPUP, fileItems, 1}, {"&Help", 0, MF_POPUP, helpItems, 1}};

HWND child(HWND parent, HINSTANCE instance, LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w, int h,
           int id) {
  // For a child window the menu argument carries the control number, which GetDlgItem later looks
  // up.
  return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, static_cast<HMENU>(id),
                      instance, nullptr);
}

void fillLists(HWND hwnd) {
  static const char* names[] = {"Overture", "Blue Room", "Night Train", "Harbour Lights", "Paper Moon",
                                "Slow Boat", "Long Way Home", "Coda", "Reprise", "Hidden Track"};
  for (int i = 0; i < 10; ++i) {
    char row[100];
    // In frames, 75 to the second and 4500 to the minute. For i = 9 that is 3 minutes and 63 % 60
    // = 3 seconds, so the row shows 03:03.
    const long length = 4500L * (2 + i % 4) + 75L * (7 * i % 60);
    wsprintf(row, "%d\t%s\t%02ld:%02ld", i + 1, names[i], length / 4500, (length % 4500) / 75);
    SendMessage(GetDlgItem(hwnd, kTrackList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  // Stops in dialog units for the two tabs in each row, before the name and before the time. The 2
  // in the message is the number of stops.
  const int tabs[2] = {20, 159};
  SendMessage(GetDlgItem(hwnd, kTrackList), LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
  SendMessage(GetDlgItem(hwnd, kTrackList), LB_SETCURSEL, 0, 0);
  // Added out of order on purpose of the LBS_SORT style, which arranges them as Alpha, Beta,
  // mango, zebra.
  for (const char* artist : {"zebra", "Alpha", "mango", "Beta"}) {
    SendMessage(GetDlgItem(hwnd, kSortedList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(artist));
  }
}

}  // namespace

// Refers to the live log, which grows as messages arrive and is emptied by clearEvents() and
// create(). Copy it to keep a snapshot.
const std::vector<std::string>& events() { return log; }
// Empties the list in memory only; lines already in the log file stay.
void clearEvents() { log.clear(); }

std::vector<std::string> eventsStartingWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : log) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // without scanning the line.
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}

HWND create(HINSTANCE instance, const std::string& logPath) {
  log.clear();
  logFile = logPath;
  ticks = 0;
  // record only appends, so lines of an earlier run would otherwise remain in front of the new
  // ones.
  if (!logFile.empty()) std::remove(logFile.c_str());
  // The menu has to be registered before LoadMenu below, and the icon before the static control
  // that names it.
  platform::resources::add(platform::resources::Type::Menu, "GALLERYMENU", menuBar, sizeof menuBar);
  registerIcon();

  WNDCLASS wc{};
  wc.lpfnWndProc = galleryProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "VornGallery";
  RegisterClass(&wc);

  // Client area 474 x 262: outer size adds the border, caption and menu bar.
  const RECT frame = platform::user::clientAreaOf(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, true, 0, 0);
  // The area is computed for an outer size of 0 x 0, so its width is minus what the frame takes
  // up. Subtracting it adds the frame: a width of -6 would give 480.
  const int outerW = 474 - (frame.right - frame.left);
  const int outerH = 262 - (frame.bottom - frame.top);
  HWND hwnd = CreateWindow("VornGallery", "Control Gallery", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                           40, 40, outerW, outerH, 0, LoadMenu(instance, "GALLERYMENU"), instance, nullptr);
  if (!hwnd) return 0;

  for (int b = 0; b < 4; ++b) {
    for (int p = 0; p < 2; ++p) {
      // All faces are ready before the window is shown, since the first paint already asks
      // onDrawItem for them.
      if (!faces[b][p]) faces[b][p] = makeFace(b, p == 1);
    }
  }
  child(hwnd, instance, "button", "Transport", BS_GROUPBOX, 8, 2, 132, 52, 0);
  for (int i = 0; i < 4; ++i) {
    // The numbers must stay consecutive from kPlay, as onDrawItem turns them back into an index. A
    // step of 29 leaves one pixel between the 28-pixel buttons.
    child(hwnd, instance, "button", "", BS_OWNERDRAW | WS_TABSTOP, 16 + 29 * i, 20, 28, 28, kPlay + i);
  }
  child(hwnd, instance, "button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 152, 8, 72, 24, IDOK);
  child(hwnd, instance, "button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 232, 8, 72, 24, IDCANCEL);
  child(hwnd, instance, "button", "Disabled", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 312, 8, 72, 24, kDisabled);
  child(hwnd, instance, "button", "Auto &replay", BS_AUTOCHECKBOX | WS_TABSTOP, 152, 38, 112, 16, kAutoReplay);
  // WS_GROUP starts a group that Random, without that style, joins; choosing one therefore clears
  // the other.
  child(hwnd, instance, "button", "Natural", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 272, 38, 80, 16, kNatural);
  child(hwnd, instance, "button", "Random", BS_AUTORADIOBUTTON, 356, 38, 80, 16, kRandom);

  child(hwnd, instance, "static", "Artist:", SS_LEFT, 8, 62, 56, 16, -1);
  child(hwnd, instance, "static", "The Harbour Band", SS_LEFT | SS_NOPREFIX, 64, 62, 144, 16, kArtist);
  child(hwnd, instance, "static", "Centred", SS_CENTER, 212, 62, 100, 16, kCentred);
  child(hwnd, instance, "static", "Right", SS_RIGHT, 316, 62, 100, 16, kRight);
  child(hwnd, instance, "static", "", SS_BLACKFRAME, 4, 58, 416, 24, kFrame);

  child(hwnd, instance, "listbox", "",
        WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS | LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS |
            LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL,
        8, 88, 330, 100, kTrackList);
  child(hwnd, instance, "listbox", "",
        WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS | LBS_DISABLENOSCROLL |
            LBS_NOINTEGRALHEIGHT,
        346, 88, 120, 100, kSortedList);
  child(hwnd, instance, "scrollbar", "", SBS_HORZ | WS_TABSTOP, 8, 196, 330, GetSystemMetrics(SM_CYHSCROLL),
        kPositionBar);
  // The same limits as the clamp in onHScroll; change both together.
  SetScrollRange(GetDlgItem(hwnd, kPositionBar), SB_CTL, 0, 255, FALSE);
  child(hwnd, instance, "static", "Ticks: 0", SS_LEFT, 8, 222, 120, 16, kTicks);
  child(hwnd, instance, "static", "", SS_GRAYRECT, 136, 226, 60, 8, -1);
  child(hwnd, instance, "static", "", SS_WHITEFRAME, 204, 226, 60, 8, -1);
  // For SS_ICON the text is the resource's name, and the control takes its size from the icon, so
  // 0 x 0 is enough.
  child(hwnd, instance, "static", "GALLERYICON", SS_ICON, 436, 200, 0, 0, kIcon);
  fillLists(hwnd);

  // Without a callback the timer sends WM_TIMER to the window, where galleryProc counts it.
  SetTimer(hwnd, kTimer, kTimerMs, nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  SetFocus(GetDlgItem(hwnd, kPlay));
  // Written last, so whoever finds this line in the log knows that the window is shown and its
  // lists are filled.
  record("ready");
  return hwnd;
}

}  // namespace gallery
