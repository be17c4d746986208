// The "scrollbar" control: a horizontal (SBS_HORZ) or vertical (SBS_VERT) bar whose range and
// position its owner sets (SBM_ messages, SetScrollRange / SetScrollPos with SB_CTL). The bar
// never moves itself: it reports what the user does to its parent as WM_HSCROLL / WM_VSCROLL
// (wParam the SB_ code, lParam MAKELONG(position, bar)) and the parent sets the new position.
//
// Holding an arrow or a page area repeats its code on a timer; dragging the thumb runs a nested
// loop (timers keep firing) that sends SB_THUMBTRACK for each new position, SB_THUMBPOSITION on
// release, then SB_ENDSCROLL.
#include "user/controls/scrollbar.h"

#include "user/controls/control_common.h"
#include "user/controls/scrollbar_paint.h"

namespace platform::user::controls {

namespace {

constexpr UINT kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 350;
constexpr UINT kRepeatMs = 50;

struct ScrollState {
  int min = 0;  // a control's range starts empty
  int max = 0;
  int pos = 0;
  bool backArrowEnabled = true;
  bool forwardArrowEnabled = true;
  bool focused = false;
  ScrollPart held = ScrollPart::None;  // arrow or page area being held
  bool overHeld = false;               // the mouse is over the held part (repeat and pressed look)
  POINT lastMouse{0, 0};
  bool dragging = false;
  int dragPos = 0;     // the thumb's position while dragging
  int dragOffset = 0;  // where in the thumb it was grabbed
};

StateMap<ScrollState> bars;

bool isVertical(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

ScrollBarLook lookOf(HWND hwnd, const ScrollState& s) {
  ScrollBarLook look;
  look.vertical = isVertical(hwnd);
  look.min = s.min;
  look.max = s.max;
  look.pos = s.dragging ? s.dragPos : s.pos;
  look.enabled = IsWindowEnabled(hwnd) != 0;
  look.backArrowEnabled = s.backArrowEnabled;
  look.forwardArrowEnabled = s.forwardArrowEnabled;
  look.pressed = s.overHeld ? s.held : ScrollPart::None;
  look.focused = s.focused;
  return look;
}

void repaint(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

void send(HWND hwnd, WPARAM code, int pos) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, isVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, code,
              MAKELPARAM(static_cast<WORD>(pos), hwnd));
}

WPARAM codeFor(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineBack: return SB_LINEUP;
    case ScrollPart::LineForward: return SB_LINEDOWN;
    case ScrollPart::PageBack: return SB_PAGEUP;
    case ScrollPart::PageForward: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

int along(HWND hwnd, int x, int y) { return isVertical(hwnd) ? y : x; }

ScrollPart partAt(HWND hwnd, const ScrollState& s, int x, int y) {
  const RECT r = clientRect(hwnd);
  if (!pointIn(r, x, y)) return ScrollPart::None;
  return hitTestScrollBar(scrollBarLayout(r, lookOf(hwnd, s)), along(hwnd, x, y));
}

// Sends the held part's code again if the mouse is still over it (a page area shrinks as the
// thumb comes towards the mouse, so this is hit-tested afresh each time).
void repeatHeld(HWND hwnd, ScrollState& s) {
  const ScrollPart now = partAt(hwnd, s, s.lastMouse.x, s.lastMouse.y);
  const bool over = now == s.held;
  if (over != s.overHeld) {
    s.overHeld = over;
    repaint(hwnd);
  }
  if (over) send(hwnd, codeFor(s.held), s.pos);
}

// The thumb drag: a nested loop that owns the mouse until the button is released.
void trackThumb(HWND hwnd, int grabAlong) {
  ScrollState* s = bars.find(hwnd);
  if (!s) return;
  const RECT r = clientRect(hwnd);
  const ScrollLayout start = scrollBarLayout(r, lookOf(hwnd, *s));
  s->dragging = true;
  s->dragPos = s->pos;
  s->dragOffset = grabAlong - start.thumbStart;
  repaint(hwnd);
  SetCapture(hwnd);

  bool released = false;
  auto filter = [&](MSG& m) {
    if (m.hwnd != hwnd) return false;
    ScrollState* st = bars.find(hwnd);
    if (!st) {
      released = true;
      return false;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      const int at = along(hwnd, mouseX(m.lParam), mouseY(m.lParam));
      const ScrollLayout l = scrollBarLayout(r, lookOf(hwnd, *st));
      const int newPos = scrollPosForThumb(l, st->min, st->max, at - st->dragOffset);
      if (newPos != st->dragPos) {
        st->dragPos = newPos;
        repaint(hwnd);
        send(hwnd, SB_THUMBTRACK, newPos);
      }
      if (m.message == WM_LBUTTONUP) released = true;
      return true;
    }
    return false;
  };
  const ModalEnd end = runModalLoop([&] { return released || GetCapture() != hwnd; }, filter);
  if (GetCapture() == hwnd) ReleaseCapture();
  s = bars.find(hwnd);
  if (!s) return;  // destroyed while dragging
  const int finalPos = s->dragPos;
  s->dragging = false;
  repaint(hwnd);
  if (end == ModalEnd::Done) send(hwnd, SB_THUMBPOSITION, finalPos);
  if (bars.find(hwnd)) send(hwnd, SB_ENDSCROLL, finalPos);
}

LRESULT onMouseDown(HWND hwnd, ScrollState& s, LPARAM lParam) {
  if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
  const int x = mouseX(lParam);
  const int y = mouseY(lParam);
  const ScrollPart part = partAt(hwnd, s, x, y);
  if (part == ScrollPart::None) return 0;
  if (part == ScrollPart::LineBack && !s.backArrowEnabled) return 0;
  if (part == ScrollPart::LineForward && !s.forwardArrowEnabled) return 0;
  if (part == ScrollPart::Thumb) {
    trackThumb(hwnd, along(hwnd, x, y));
    return 0;
  }
  s.held = part;
  s.overHeld = true;
  s.lastMouse = POINT{x, y};
  SetCapture(hwnd);
  repaint(hwnd);
  send(hwnd, codeFor(part), s.pos);
  if (ScrollState* still = bars.find(hwnd); still && still->held != ScrollPart::None) {
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
  }
  return 0;
}

void stopHolding(HWND hwnd, ScrollState& s, bool notify) {
  if (s.held == ScrollPart::None) return;
  KillTimer(hwnd, kRepeatTimer);
  s.held = ScrollPart::None;
  s.overHeld = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  repaint(hwnd);
  if (notify) send(hwnd, SB_ENDSCROLL, s.pos);
}

LRESULT onTimer(HWND hwnd, ScrollState& s, WPARAM id) {
  if (id != kRepeatTimer) return 0;
  if (s.held == ScrollPart::None) {
    KillTimer(hwnd, kRepeatTimer);
    return 0;
  }
  SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
  repeatHeld(hwnd, s);
  return 0;
}

LRESULT onKeyDown(HWND hwnd, ScrollState& s, WPARAM key) {
  WPARAM code;
  switch (key) {
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return 0;
  }
  if (!IsWindowEnabled(hwnd)) return 0;
  send(hwnd, code, s.pos);
  return 0;
}

LRESULT onKeyUp(HWND hwnd, ScrollState& s, WPARAM key) {
  switch (key) {
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      if (IsWindowEnabled(hwnd)) send(hwnd, SB_ENDSCROLL, s.pos);
      return 0;
    default: return 0;
  }
}

LRESULT onSetPos(HWND hwnd, ScrollState& s, int pos, bool redraw) {
  const int old = s.pos;
  s.pos = clampScrollPos(s.min, s.max, pos);
  if (redraw && s.pos != old) repaint(hwnd);
  return old;
}

LRESULT onSetRange(HWND hwnd, ScrollState& s, int min, int max, bool redraw) {
  s.min = min;
  s.max = max < min ? min : max;
  s.pos = clampScrollPos(s.min, s.max, s.pos);
  if (redraw) repaint(hwnd);
  return 0;
}

LRESULT scrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    bars.create(hwnd);
    return 0;
  }
  ScrollState* s = bars.find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      KillTimer(hwnd, kRepeatTimer);
      if (GetCapture() == hwnd) ReleaseCapture();
      bars.erase(hwnd);
      return 0;
    case WM_PAINT: {
      PaintScope paint(hwnd);
      paintScrollBar(paint.dc(), clientRect(hwnd), lookOf(hwnd, *s));
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return onMouseDown(hwnd, *s, lParam);
    case WM_MOUSEMOVE:
      if (s->held != ScrollPart::None) {
        s->lastMouse = POINT{mouseX(lParam), mouseY(lParam)};
        const bool over = partAt(hwnd, *s, s->lastMouse.x, s->lastMouse.y) == s->held;
        if (over != s->overHeld) {
          s->overHeld = over;
          repaint(hwnd);
        }
      }
      return 0;
    case WM_LBUTTONUP: stopHolding(hwnd, *s, true); return 0;
    case WM_CANCELMODE: stopHolding(hwnd, *s, false); return 0;
    case WM_TIMER: return onTimer(hwnd, *s, wParam);
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, wParam);
    case WM_KEYUP: return onKeyUp(hwnd, *s, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      repaint(hwnd);
      return 0;
    case WM_ENABLE:
      if (!wParam) stopHolding(hwnd, *s, false);
      repaint(hwnd);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: return onSetPos(hwnd, *s, static_cast<short>(wParam), lParam != 0);
    case SBM_GETPOS: return s->pos;
    case SBM_SETRANGE:
      return onSetRange(hwnd, *s, static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                        static_cast<short>(HIWORD(static_cast<DWORD>(lParam))), wParam != 0);
    case SBM_GETRANGE:
      if (int* range = reinterpret_cast<int*>(lParam)) {
        range[0] = s->min;
        range[1] = s->max;
      }
      return 0;
    case SBM_ENABLE_ARROWS:
      s->backArrowEnabled = (wParam & ESB_DISABLE_LTUP) == 0;
      s->forwardArrowEnabled = (wParam & ESB_DISABLE_RTDN) == 0;
      repaint(hwnd);
      return TRUE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void registerScrollBarClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = scrollBarProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "scrollbar";
  RegisterClass(&wc);
}

}  // namespace platform::user::controls
