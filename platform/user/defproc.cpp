// DefWindowProc: what a window does with the messages its procedure leaves alone.
#include "platform/gdi.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

// Alt pressed and released with nothing in between opens the menu bar from the keyboard.
bool altAlone = false;

// Works relative to the window's outer top left corner and takes the first match: client area,
// scroll bars, then menu and caption. Any other point inside the window is border.
int hitTest(Window& w, POINT screen) {
  RECT outer;
  GetWindowRect(w.handle, &outer);
  if (!PtInRect(&outer, screen)) return HTNOWHERE;
  POINT p{screen.x - outer.left, screen.y - outer.top};
  RECT in = clientInsets(w);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  RECT client{in.left, in.top, width - in.right, height - in.bottom};
  if (PtInRect(&client, p)) return HTCLIENT;
  if (w.style & WS_VSCROLL) {
    RECT r = scrollBarRect(w, SB_VERT);
    if (PtInRect(&r, p)) return HTVSCROLL;
  }
  if (w.style & WS_HSCROLL) {
    RECT r = scrollBarRect(w, SB_HORZ);
    if (PtInRect(&r, p)) return HTHSCROLL;
  }
  if (!w.parent) {
    // The menu bar lies directly above the client area. With in.top 42 and a menu bar 20 high,
    // menuTop is 22: rows 22 to 41 are menu, and rows from kBorder to 21 are caption.
    int menuTop = in.top - menuBarHeight(w);
    if (w.menu && p.y >= menuTop && p.y < in.top && p.x >= in.left && p.x < width - in.right) return HTMENU;
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so both must be set; a plain
    // bordered window has no caption.
    if ((w.style & WS_CAPTION) == WS_CAPTION && p.y < menuTop && p.y >= kBorder) return HTCAPTION;
  }
  return HTBORDER;
}

HWND topOf(HWND window) { return topLevelOf(window); }

}  // namespace
}  // namespace platform::user

using namespace platform::user;

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = find(window);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush = w->windowClass->info.hbrBackground;
      // Returning 0 tells the sender that the background has not been erased.
      if (!brush) return 0;
      RECT r;
      GetClientRect(window, &r);
      FillRect(static_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return defaultTextMessage(*w, message, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair validates the update region; without it WM_PAINT would keep coming back.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_NCPAINT:
      defaultNcPaint(*w);
      return 0;
    case WM_NCHITTEST:
      // The casts keep the sign of screen coordinates left of or above the origin: 0xFFF6 is -10.
      return hitTest(*w, POINT{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                               static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))});
    case WM_NCLBUTTONDOWN: {
      POINT screen{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
      if (wParam == HTMENU && !w->parent) {
        RECT in = clientInsets(*w);
        // Relative to the menu bar's top left corner. For a window at 100,50 with insets of 4 left
        // and 42 top and a 20 pixel menu bar, a click at 110,80 becomes 6,8.
        POINT surface{screen.x - w->rect.left - in.left, screen.y - w->rect.top - (in.top - menuBarHeight(*w))};
        int index = menuBarItemAt(window, surface);
        if (index >= 0) trackMenuBar(window, index, true, 0);
      } else if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
        RECT outer;
        GetWindowRect(window, &outer);
        // trackScrollBar is given the point relative to the window's outer corner, not the screen.
        trackScrollBar(window, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, POINT{screen.x - outer.left, screen.y - outer.top});
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE && !w->minimized && !w->parent) SetFocus(window);
      return 0;
    case WM_CTLCOLOR: {
      HDC dc = static_cast<HDC>(wParam);
      // List boxes and edit fields are white wells; everything else has the grey face.
      const WORD type = HIWORD(static_cast<DWORD>(lParam));
      if (type == CTLCOLOR_LISTBOX || type == CTLCOLOR_EDIT) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // Matches the brush returned below, so the boxes behind opaque text do not stand out from
        // the background.
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return static_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      }
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return static_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      altAlone = false;
      return 0;
    case WM_SYSKEYDOWN:
      // Another key pressed while Alt is down clears the flag, so Alt+F does not open the menu bar
      // again when Alt is released.
      altAlone = wParam == VK_MENU;
      // Bit 29 is set while Alt is held; system key messages also arrive without Alt when no
      // window has the focus.
      if (wParam == VK_F4 && (lParam & (1 << 29))) {
        // Posted, so the closing starts only after this key message has been handled.
        PostMessage(topOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_F10) {
        SendMessage(topOf(window), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      if (wParam == VK_MENU && altAlone) {
        // Cleared before the send, which may not return until the menu is closed.
        altAlone = false;
        SendMessage(topOf(window), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      altAlone = false;
      // The typed character travels in lParam as the menu letter to look for; Alt+Space is left
      // out.
      if (wParam != VK_SPACE && (lParam & (1 << 29))) SendMessage(topOf(window), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam itself, so they are masked off before
      // comparing.
      switch (wParam & 0xFFF0) {
        // Goes through WM_CLOSE so that the window's own procedure can ask or refuse.
        case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); return 0;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); return 0;
        case SC_KEYMENU:
          if (w->menu && !w->parent && !w->minimized) {
            // No item is chosen beforehand; the character is 0 when Alt or F10 opened the bar.
            trackMenuBar(window, -1, false, static_cast<char>(lParam & 0xFF));
          } else if (lParam) {
            MessageBeep(0);
          }
          return 0;
        default: return 0;
      }
    case WM_MOUSEWHEEL:
      // Climbs one parent at a time until a procedure handles the wheel or a window without a
      // parent is reached.
      if (w->parent) return SendMessage(w->parent, message, wParam, lParam);
      return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      return 0;
  }
}
