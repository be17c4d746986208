// A window's standard scroll bars (WS_HSCROLL / WS_VSCROLL): their state, their picture in the
// non-client area, and tracking a press on them in a nested loop (arrows and page areas repeat
// while held; the thumb sends SB_THUMBTRACK while dragged and SB_THUMBPOSITION on release).
// The SB_CTL forms forward to a "scrollbar" control through the SBM_ messages.
#include <algorithm>

#include "platform/gdi.h"
#include "user/controls/scrollbar_paint.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

using controls::ScrollBarLook;
using controls::ScrollPart;

constexpr UINT kRepeatTimer = 0xFFF0;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

ScrollState* stateOf(Window& w, int bar) {
  if (bar == SB_VERT) return &w.vScroll;
  if (bar == SB_HORZ) return &w.hScroll;
  return nullptr;
}

bool hasBar(const Window& w, int bar) {
  if (bar == SB_VERT) return (w.style & WS_VSCROLL) && w.vScroll.shown;
  if (bar == SB_HORZ) return (w.style & WS_HSCROLL) && w.hScroll.shown;
  return false;
}

struct Tracking {
  HWND window = 0;
  int bar = SB_VERT;
  ScrollPart part = ScrollPart::None;
  bool pressedInside = false;
  int trackPos = 0;
  int grabOffset = 0;
};
Tracking* tracking = nullptr;

ScrollBarLook lookOf(const Window& w, int bar) {
  const ScrollState& s = bar == SB_VERT ? w.vScroll : w.hScroll;
  ScrollBarLook look;
  look.vertical = bar == SB_VERT;
  look.min = s.min;
  look.max = s.max;
  look.pos = s.pos;
  look.enabled = s.max > s.min && s.disabledArrows != ESB_DISABLE_BOTH && !(w.style & WS_DISABLED);
  look.backArrowEnabled = !(s.disabledArrows & ESB_DISABLE_LTUP);
  look.forwardArrowEnabled = !(s.disabledArrows & ESB_DISABLE_RTDN);
  if (tracking && tracking->window == w.handle && tracking->bar == bar) {
    if (tracking->part == ScrollPart::Thumb) {
      look.pos = tracking->trackPos;
    } else if (tracking->pressedInside) {
      look.pressed = tracking->part;
    }
  }
  return look;
}

void repaintBar(HWND window, int bar) {
  Window* w = find(window);
  if (!w || !hasBar(*w, bar) || !IsWindowVisible(window)) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  RECT r = scrollBarRect(*w, bar);
  controls::paintScrollBar(dc, r, lookOf(*w, bar));
  ReleaseDC(window, dc);
}

void notify(HWND window, int bar, WPARAM code, int pos) {
  SendMessage(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(pos), 0));
}

WPARAM codeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineBack: return SB_LINEUP;
    case ScrollPart::LineForward: return SB_LINEDOWN;
    case ScrollPart::PageBack: return SB_PAGEUP;
    case ScrollPart::PageForward: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The part of the bar under a point in the window's outer coordinates.
ScrollPart partAt(const Window& w, int bar, POINT p, int* along) {
  RECT r = scrollBarRect(w, bar);
  if (!PtInRect(&r, p)) {
    *along = bar == SB_VERT ? p.y - r.top : p.x - r.left;
    return ScrollPart::None;
  }
  ScrollBarLook look = lookOf(w, bar);
  controls::ScrollLayout layout = controls::scrollBarLayout(r, look);
  *along = bar == SB_VERT ? p.y - r.top : p.x - r.left;
  return controls::hitTestScrollBar(layout, *along);
}

POINT windowPointOf(HWND window, POINT screen) {
  RECT outer;
  GetWindowRect(window, &outer);
  return POINT{screen.x - outer.left, screen.y - outer.top};
}

}  // namespace

RECT scrollBarRect(const Window& w, int bar) {
  RECT in = clientInsets(w);
  int width = w.rect.right - w.rect.left;
  int height = w.rect.bottom - w.rect.top;
  // A child's bar overlaps its border; a top-level window's sits inside the frame.
  int b = (w.parent && (w.style & WS_BORDER)) ? kBorder : 0;
  if (bar == SB_VERT) return RECT{width - in.right, in.top - b, width - in.right + kScrollSize, height - in.bottom + b};
  return RECT{in.left - b, height - in.bottom, width - in.right + b, height - in.bottom + kScrollSize};
}

void paintScrollBars(Window& w, HDC windowDC) {
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!hasBar(w, bar)) continue;
    controls::paintScrollBar(windowDC, scrollBarRect(w, bar), lookOf(w, bar));
  }
  if (hasBar(w, SB_VERT) && hasBar(w, SB_HORZ)) {
    RECT v = scrollBarRect(w, SB_VERT);
    RECT h = scrollBarRect(w, SB_HORZ);
    RECT corner{v.left, h.top, v.right, h.bottom};
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(windowDC, &corner, brush);
    DeleteObject(brush);
  }
}

void trackScrollBar(HWND window, int bar, POINT windowPoint) {
  Window* w = find(window);
  if (!w || tracking || !hasBar(*w, bar)) return;
  ScrollBarLook look = lookOf(*w, bar);
  if (!look.enabled) return;
  int along = 0;
  ScrollPart part = partAt(*w, bar, windowPoint, &along);
  if (part == ScrollPart::None) return;
  if (part == ScrollPart::LineBack && !look.backArrowEnabled) return;
  if (part == ScrollPart::LineForward && !look.forwardArrowEnabled) return;

  Tracking t;
  t.window = window;
  t.bar = bar;
  t.part = part;
  t.pressedInside = true;
  t.trackPos = look.pos;
  if (part == ScrollPart::Thumb) {
    controls::ScrollLayout layout = controls::scrollBarLayout(scrollBarRect(*w, bar), look);
    t.grabOffset = along - layout.thumbStart;
  }
  tracking = &t;
  SetCapture(window);
  repaintBar(window, bar);
  if (part != ScrollPart::Thumb) {
    notify(window, bar, codeOf(part), 0);
    SetTimer(window, kRepeatTimer, kFirstRepeatMs, nullptr);
  }
  bool released = false;
  std::function<bool()> done = [&] { return released || !IsWindow(window) || GetCapture() != window; };
  ModalFilter filter = [&](MSG& m) {
    if (m.message == WM_TIMER && m.hwnd == window && m.wParam == kRepeatTimer) {
      if (t.pressedInside) {
        Window* win = find(window);
        int a = 0;
        // Page repeats stop once the thumb reaches the pointer.
        if (win && partAt(*win, bar, windowPointOf(window, cursorPos()), &a) == t.part) notify(window, bar, codeOf(t.part), 0);
      }
      SetTimer(window, kRepeatTimer, kRepeatMs, nullptr);
      return true;
    }
    if (m.message == WM_CANCELMODE) {
      released = true;
      return true;
    }
    bool mouse = (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                 (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMOUSEMOVE + 9);
    if (!mouse) return m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR;
    Window* win = find(window);
    if (!win) return true;
    POINT p = windowPointOf(window, m.pt);
    int a = 0;
    ScrollPart under = partAt(*win, bar, p, &a);
    if (t.part == ScrollPart::Thumb) {
      if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE || m.message == WM_LBUTTONUP ||
          m.message == WM_NCLBUTTONUP) {
        ScrollBarLook current = lookOf(*win, bar);
        controls::ScrollLayout layout = controls::scrollBarLayout(scrollBarRect(*win, bar), current);
        int pos = controls::scrollPosForThumb(layout, current.min, current.max, a - t.grabOffset);
        if (pos != t.trackPos) {
          t.trackPos = pos;
          repaintBar(window, bar);
          notify(window, bar, SB_THUMBTRACK, pos);
        }
      }
    } else {
      bool inside = under == t.part;
      if (inside != t.pressedInside) {
        t.pressedInside = inside;
        repaintBar(window, bar);
      }
    }
    if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) released = true;
    return true;
  };
  runModalLoop(done, filter);
  tracking = nullptr;
  if (!IsWindow(window)) return;
  KillTimer(window, kRepeatTimer);
  ReleaseCapture();
  if (part == ScrollPart::Thumb) notify(window, bar, SB_THUMBPOSITION, t.trackPos);
  if (IsWindow(window)) notify(window, bar, SB_ENDSCROLL, 0);
  repaintBar(window, bar);
}

}  // namespace platform::user

using namespace platform::user;

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  Window* w = find(window);
  if (!w) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessage(window, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  ScrollState* s = stateOf(*w, bar);
  if (!s) return 0;
  int old = s->pos;
  s->pos = std::clamp(pos, s->min, std::max(s->min, s->max));
  if (redraw) repaintBar(window, bar);
  return old;
}

int GetScrollPos(HWND window, int bar) {
  Window* w = find(window);
  if (!w) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessage(window, SBM_GETPOS, 0, 0));
  ScrollState* s = stateOf(*w, bar);
  return s ? s->pos : 0;
}

void SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw) {
  Window* w = find(window);
  if (!w) return;
  if (bar == SB_CTL) {
    // The range travels as two 16-bit halves, as it always did.
    SendMessage(window, SBM_SETRANGE, redraw ? TRUE : FALSE, MAKELPARAM(static_cast<WORD>(min), static_cast<WORD>(max)));
    return;
  }
  ScrollState* s = stateOf(*w, bar);
  if (!s) return;
  s->min = min;
  s->max = max;
  s->pos = std::clamp(s->pos, min, std::max(min, max));
  if (redraw) repaintBar(window, bar);
}

void GetScrollRange(HWND window, int bar, int* min, int* max) {
  Window* w = find(window);
  int range[2] = {0, 0};
  if (w && bar == SB_CTL) {
    SendMessage(window, SBM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
  } else if (w) {
    if (ScrollState* s = stateOf(*w, bar)) {
      range[0] = s->min;
      range[1] = s->max;
    }
  }
  if (min) *min = range[0];
  if (max) *max = range[1];
}

BOOL EnableScrollBar(HWND window, int bar, UINT arrows) {
  Window* w = find(window);
  if (!w) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(window, SBM_ENABLE_ARROWS, static_cast<WPARAM>(arrows), 0));
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != b && bar != SB_BOTH) continue;
    stateOf(*w, b)->disabledArrows = arrows;
    repaintBar(window, b);
  }
  return TRUE;
}

void ShowScrollBar(HWND window, int bar, BOOL show) {
  Window* w = find(window);
  if (!w) return;
  if (bar == SB_CTL) {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    return;
  }
  bool changed = false;
  RECT previous = clientPlacement(*w);
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != b && bar != SB_BOTH) continue;
    ScrollState* s = stateOf(*w, b);
    if (s->shown != (show != FALSE)) {
      s->shown = show != FALSE;
      changed = true;
    }
  }
  if (changed) frameChanged(*w, previous);
}
