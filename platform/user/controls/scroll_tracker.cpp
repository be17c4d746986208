/*
 * Carries one press on a scroll bar from button down to release or cancellation inside a nested
 * message loop. trackScrollPress keeps a Tracking on its stack: begin decides whether the press
 * starts anything, filter then handles messages until done says stop, and end cleans up and sends
 * the closing codes. The press itself is kept in the Tracking, while range, position and layout
 * are read from the bar again at each step, because the owner may change them, or destroy the
 * window, while it answers notify.
 */
#include "user/controls/scroll_tracker.h"

namespace platform::user::controls {

namespace {

// Reserved so that it never meets a timer of the window's own owner.
constexpr UINT kRepeatTimer = 0xFFF0;

// The same codes serve a horizontal bar, since SB_LINELEFT and SB_PAGELEFT have the same values as
// SB_LINEUP and SB_PAGEUP.
WPARAM codeFor(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineBack: return SB_LINEUP;
    case ScrollPart::LineForward: return SB_LINEDOWN;
    case ScrollPart::PageBack: return SB_PAGEUP;
    case ScrollPart::PageForward: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

bool isMouse(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMOUSEMOVE + 9);
}

bool isKey(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR; }

bool isRelease(UINT message) { return message == WM_LBUTTONUP || message == WM_NCLBUTTONUP; }

// How far along the bar a screen point lies (also outside it, for the dragged thumb).
int alongOf(const RECT& r, bool vertical, POINT p) { return vertical ? p.y - r.top : p.x - r.left; }

class Tracking {
 public:
  Tracking(TrackedScrollBar& bar, ScrollRepeat repeat) : bar_(bar), window_(bar.window()), repeat_(repeat) {}

  // False when the press starts nothing.
  bool begin(POINT p) {
    const ScrollBarLook look = bar_.look();
    if (!look.enabled) return false;
    const ScrollPart part = partAt(p);
    if (part == ScrollPart::None) return false;
    if (part == ScrollPart::LineBack && !look.backArrowEnabled) return false;
    if (part == ScrollPart::LineForward && !look.forwardArrowEnabled) return false;
    // thumbPos starts at the current position, so dragTo stays silent until the pointer yields a
    // different one.
    press_ = ScrollPress{part, true, look.pos};
    pointer_ = p;
    // Keeps the thumb from jumping to the pointer: a thumb starting at 40 and grabbed at 46 gives
    // 6, so a pointer at 60 later puts its edge at 54.
    if (part == ScrollPart::Thumb) grabOffset_ = alongOf(bar_.screenRect(), look.vertical, p) - bar_.layout().thumbStart;
    // Must be read before SetCapture; end releases the capture only if it was taken here.
    tookCapture_ = GetCapture() != window_;  // a dropped list holds it already
    SetCapture(window_);
    bar_.show(press_);
    if (part != ScrollPart::Thumb) {
      bar_.notify(codeFor(part), look.pos);
      // The owner's answer to the code may have destroyed the window.
      if (IsWindow(window_)) SetTimer(window_, kRepeatTimer, repeat_.firstMs, nullptr);
    }
    return true;
  }

  bool done() const { return released_ || cancelled_ || !IsWindow(window_) || GetCapture() != window_; }

  bool filter(MSG& m) {
    if (m.message == WM_TIMER && m.hwnd == window_ && m.wParam == kRepeatTimer) {
      // Setting a timer again under the same id replaces it, so the first tick changes the pace:
      // kControlRepeat waits 350 ms once, then 50 ms each time.
      SetTimer(window_, kRepeatTimer, repeat_.everyMs, nullptr);
      repeatHeld();
      return true;
    }
    if (m.message == WM_CANCELMODE) {
      cancelled_ = true;
      return true;
    }
    if (isKey(m.message)) {
      if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) cancelled_ = true;
      return true;
    }
    if (!isMouse(m.message)) return false;
    // Kept for the timer, which tests the last known pointer position even when the mouse rests.
    pointer_ = m.pt;
    if (press_.part == ScrollPart::Thumb) {
      // The release counts as a last move, so the final position is tracked before end reports it.
      if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE || isRelease(m.message)) dragTo(m.pt);
    } else {
      showPointerOn(partAt(m.pt) == press_.part);
    }
    if (isRelease(m.message)) released_ = true;
    return true;
  }

  void end(ModalEnd how) {
    const bool letGo = released_ && !cancelled_ && how == ModalEnd::Done;
    const bool thumb = press_.part == ScrollPart::Thumb;
    if (!IsWindow(window_)) {
      bar_.show(ScrollPress{});
      return;
    }
    KillTimer(window_, kRepeatTimer);
    if (tookCapture_ && GetCapture() == window_) ReleaseCapture();
    // Arrows and page areas ask again, since the owner has probably moved the position since the
    // press.
    const int pos = thumb ? press_.thumbPos : bar_.look().pos;
    bar_.show(ScrollPress{});
    if (thumb && letGo) bar_.notify(SB_THUMBPOSITION, pos);
    // SB_THUMBPOSITION may have destroyed the window, so it is checked once more.
    if (IsWindow(window_)) bar_.notify(SB_ENDSCROLL, pos);
  }

 private:
  ScrollPart partAt(POINT p) const {
    const RECT r = bar_.screenRect();
    if (!PtInRect(&r, p)) return ScrollPart::None;
    return hitTestScrollBar(bar_.layout(), alongOf(r, bar_.look().vertical, p));
  }

  void showPointerOn(bool on) {
    if (on == press_.pointerOn) return;
    press_.pointerOn = on;
    bar_.show(press_);
  }

  void repeatHeld() {
    if (press_.part == ScrollPart::Thumb) return;
    const bool on = partAt(pointer_) == press_.part;
    showPointerOn(on);
    if (on && IsWindow(window_)) bar_.notify(codeFor(press_.part), bar_.look().pos);
  }

  void dragTo(POINT p) {
    const ScrollBarLook look = bar_.look();
    const int along = alongOf(bar_.screenRect(), look.vertical, p);
    const int pos = scrollPosForThumb(bar_.layout(), look.min, look.max, along - grabOffset_);
    if (pos == press_.thumbPos) return;
    press_.thumbPos = pos;
    bar_.show(press_);
    bar_.notify(SB_THUMBTRACK, pos);
  }

  TrackedScrollBar& bar_;
  // Read once, so that IsWindow can still be asked about it after the window is gone.
  const HWND window_;
  const ScrollRepeat repeat_;
  ScrollPress press_;
  POINT pointer_{0, 0};
  int grabOffset_ = 0;
  bool tookCapture_ = false;
  bool released_ = false;
  bool cancelled_ = false;
};

}  // namespace

// A held thumb changes only the drawn position, wherever the pointer is; an arrow or page area
// changes only the pressed part.
ScrollBarLook withPress(ScrollBarLook look, const ScrollPress& press) {
  if (press.part == ScrollPart::Thumb) {
    look.pos = press.thumbPos;
  } else if (press.pointerOn) {
    look.pressed = press.part;
  }
  return look;
}

ScrollLayout TrackedScrollBar::layout() const {
  const RECT r = screenRect();
  return scrollBarLayout(r, look());
}

void trackScrollPress(TrackedScrollBar& bar, POINT screenPoint, ScrollRepeat repeat) {
  Tracking tracking(bar, repeat);
  if (!tracking.begin(screenPoint)) return;
  const ModalEnd how = runModalLoop([&] { return tracking.done(); }, [&](MSG& m) { return tracking.filter(m); });
  tracking.end(how);
}

}  // namespace platform::user::controls
