#pragma once
// Tracking a press on a scroll bar, the one way for the window's own bars, the "scrollbar"
// control and the combo box's list: a nested loop that holds the mouse until the button is let go.
//
// An arrow or page area sends its code at once and again on a timer while the pointer stays on
// it (a page area shrinks as the thumb comes towards the pointer, so it is hit-tested afresh each
// time); it looks pressed while the pointer is on it. The thumb follows the pointer and sends
// SB_THUMBTRACK for each new position. Letting go ends a thumb drag with SB_THUMBPOSITION at the
// last tracked position; then SB_ENDSCROLL. Escape, WM_CANCELMODE, losing the capture or the end
// of the program cancel: no SB_THUMBPOSITION, but SB_ENDSCROLL all the same. When the bar's
// window is destroyed nothing more is sent.
#include "platform/user.h"
#include "user/controls/scroll_geometry.h"
#include "user/controls/scrollbar_paint.h"

namespace platform::user::controls {

// How soon a held arrow or page area repeats, and then how often.
struct ScrollRepeat {
  UINT firstMs;
  UINT everyMs;
};
// The window's own bars (and the lists that use them) have always repeated more slowly than the
// scroll-bar control.
inline constexpr ScrollRepeat kWindowBarRepeat{400, 100};
inline constexpr ScrollRepeat kControlRepeat{350, 50};

// What a tracked bar shows: the part held and, for the thumb, where it is dragged.
struct ScrollPress {
  ScrollPart part = ScrollPart::None;
  bool pointerOn = false;  // an arrow or page area looks pressed only while the pointer is on it
  int thumbPos = 0;
};

// The look with the press drawn in.
ScrollBarLook withPress(ScrollBarLook look, const ScrollPress& press);

// The bar being tracked, as its owner sees it. Asked afresh at each step, since the owner moves
// the position in answer to the codes.
class TrackedScrollBar {
 public:
  virtual ~TrackedScrollBar() = default;
  // Holds the capture and the repeat timer while tracking.
  virtual HWND window() const = 0;
  // The bar in screen coordinates.
  virtual RECT screenRect() const = 0;
  // Orientation, range, position and what is enabled, without the press.
  virtual ScrollBarLook look() const = 0;
  // The parts along screenRect(); by default those the standard picture draws.
  virtual ScrollLayout layout() const;
  // Draw the bar with this press (ScrollPress{} when tracking ends, also after the window is gone).
  virtual void show(const ScrollPress& press) = 0;
  // An SB_ code with the thumb's tracked position, or the bar's position for the other parts.
  virtual void notify(WPARAM code, int pos) = 0;
};

// Tracks a press at `screenPoint`; returns when the button is let go or tracking is cancelled.
// A press on no part, a disabled arrow or a disabled bar does nothing.
void trackScrollPress(TrackedScrollBar& bar, POINT screenPoint, ScrollRepeat repeat);

}  // namespace platform::user::controls
