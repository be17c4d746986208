// A window's standard scroll bars (WS_HSCROLL / WS_VSCROLL): their state, their picture in the
// non-client area, and a press on them, tracked by the shared scroll tracker (the bar notifies
// the window itself with WM_HSCROLL / WM_VSCROLL).
// The SB_CTL forms forward to a "scrollbar" control through the SBM_ messages.
#include <algorithm>

#include "platform/gdi.h"
#include "user/controls/scroll_tracker.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

using controls::ScrollBarLook;
using controls::ScrollPress;

// Keeps the state of both bars in the Window and draws them from a look built afresh each time.
// Setting a position, range or arrow state changes the record and repaints the bar directly
// through a window DC, without invalidating; showing or hiding goes through frameChanged. For a
// press, WindowBar links a bar to the shared tracker: show stores the pressed look in one shared
// record, and notify messages the window. WindowBar never writes the position, so moving it is
// left to whoever handles those messages.
ScrollState* stateOf(Window& w, int bar) {
  if (bar == SB_VERT) return &w.vScroll;
  if (bar == SB_HORZ) return &w.hScroll;
  return nullptr;
}

// A bar needs both its style bit and its shown flag. ShowScrollBar changes only the flag, so it
// can't give a bar to a window created without the style.
bool hasBar(const Window& w, int bar) {
  if (bar == SB_VERT) return (w.style & WS_VSCROLL) && w.vScroll.shown;
  if (bar == SB_HORZ) return (w.style & WS_HSCROLL) && w.hScroll.shown;
  return false;
}

// The bar being tracked, if any, and how it looks pressed.
struct Pressed {
  HWND window = 0;
  int bar = SB_VERT;
  ScrollPress press;
};
// One record serves all windows; a zero window means no press is being tracked.
Pressed pressed;

ScrollBarLook plainLookOf(const Window& w, int bar) {
  const ScrollState& s = bar == SB_VERT ? w.vScroll : w.hScroll;
  ScrollBarLook look;
  look.vertical = bar == SB_VERT;
  look.min = s.min;
  look.max = s.max;
  look.pos = s.pos;
  // A range without extent, such as 0..0, disables the whole bar, as does disabling both arrows or
  // the window.
  look.enabled = s.max > s.min && s.disabledArrows != ESB_DISABLE_BOTH && !(w.style & WS_DISABLED);
  look.backArrowEnabled = !(s.disabledArrows & ESB_DISABLE_LTUP);
  look.forwardArrowEnabled = !(s.disabledArrows & ESB_DISABLE_RTDN);
  return look;
}

// The press is added only for the very window and bar being tracked; any other bar gets its plain
// look.
ScrollBarLook lookOf(const Window& w, int bar) {
  const ScrollBarLook look = plainLookOf(w, bar);
  if (pressed.window != w.handle || pressed.bar != bar) return look;
  return controls::withPress(look, pressed.press);
}

// Does nothing for a window that is gone or hidden, or lacks the bar, so the setters can call it
// unconditionally.
void repaintBar(HWND window, int bar) {
  Window* w = find(window);
  if (!w || !hasBar(*w, bar) || !IsWindowVisible(window)) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  RECT r = scrollBarRect(*w, bar);
  controls::paintScrollBar(dc, r, lookOf(*w, bar));
  ReleaseDC(window, dc);
}

// Holds the handle, not a Window pointer, because notify runs the window's procedure, which may
// destroy the window in mid-press. Each method that needs the window looks it up again.
class WindowBar final : public controls::TrackedScrollBar {
 public:
  WindowBar(HWND window, int bar) : window_(window), bar_(bar) {}

  HWND window() const override { return window_; }

  RECT screenRect() const override {
    const Window* w = find(window_);
    if (!w) return RECT{0, 0, 0, 0};
    RECT r = scrollBarRect(*w, bar_);
    RECT outer;
    GetWindowRect(window_, &outer);
    // scrollBarRect counts from the window's corner: a bar at x 184 in a window at screen x 100
    // lands at 284.
    OffsetRect(&r, outer.left, outer.top);
    return r;
  }

  ScrollBarLook look() const override {
    const Window* w = find(window_);
    return w ? plainLookOf(*w, bar_) : ScrollBarLook{};
  }

  void show(const ScrollPress& press) override {
    // A part of None resets the record, which both restores the plain look and lets trackScrollBar
    // accept another press.
    pressed = press.part == controls::ScrollPart::None ? Pressed{} : Pressed{window_, bar_, press};
    repaintBar(window_, bar_);
  }

  // The position travels only with the thumb's codes.
  void notify(WPARAM code, int pos) override {
    const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    // The position travels in 16 bits, so 70000 arrives as 4464. Handlers of large ranges can't
    // rely on it.
    SendMessage(window_, bar_ == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELPARAM(static_cast<WORD>(thumb ? pos : 0), 0));
  }

 private:
  HWND window_;
  int bar_;
};

}  // namespace

// The result is relative to the window's corner. In a 200 by 100 window with insets of 16 at the
// right and bottom and no border, the vertical bar starts at x 184 and stops at y 84, where the
// horizontal one begins.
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
  // Each bar stops short of the other, leaving a corner that neither paints, so it is filled here.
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
  // A press that arrives while another is being tracked is dropped, since there is only one
  // record.
  if (!w || pressed.window || !hasBar(*w, bar)) return;
  RECT outer;
  GetWindowRect(window, &outer);
  WindowBar tracked(window, bar);
  // The point is converted to screen coordinates to match screenRect.
  controls::trackScrollPress(tracked, POINT{outer.left + windowPoint.x, outer.top + windowPoint.y},
                             controls::kWindowBarRepeat);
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
  // std::clamp requires its lower bound not to exceed the upper one, hence the inner max: a range
  // of 10..5 pins the position to 10.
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
  // A shrinking range pulls the position along: 80 becomes 50 when the range turns to 0..50. The
  // window gets no scroll message about it.
  s->pos = std::clamp(s->pos, min, std::max(min, max));
  if (redraw) repaintBar(window, bar);
}

void GetScrollRange(HWND window, int bar, int* min, int* max) {
  Window* w = find(window);
  // Stays 0..0 for a missing window or an unknown bar, so the outputs are set in any case.
  int range[2] = {0, 0};
  if (w && bar == SB_CTL) {
    // The control writes both ends through this pointer, so the array must hold two ints.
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
    // Replaces the earlier setting instead of adding to it, so zero enables both arrows again.
    // stateOf can't return null for these two bars.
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
  // Taken before any flag changes, because frameChanged needs the placement from before the
  // switch.
  RECT previous = clientPlacement(*w);
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != b && bar != SB_BOTH) continue;
    ScrollState* s = stateOf(*w, b);
    // Only a real change counts, so repeating a call causes no new layout. With SB_BOTH, both
    // flags are set before the single frameChanged.
    if (s->shown != (show != FALSE)) {
      s->shown = show != FALSE;
      changed = true;
    }
  }
  if (changed) frameChanged(*w, previous);
}
