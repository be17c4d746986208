#pragma once
// The picture of a scroll bar, shared by the "scrollbar" control, the window system's standard
// bars (WS_HSCROLL / WS_VSCROLL) and the combo box's list: two arrow buttons with black
// triangles, a checkered track and a raised thumb, in the grey three-dimensional style.
#include "platform/types.h"
#include "user/controls/scroll_geometry.h"

namespace platform::user::controls {

struct ScrollBarLook {
  bool vertical = false;
  int min = 0;
  int max = 0;
  int pos = 0;                              // where the thumb is drawn (the tracking position while dragging)
  bool enabled = true;                      // a disabled bar has grey arrows and no thumb
  bool backArrowEnabled = true;             // SBM_ENABLE_ARROWS
  bool forwardArrowEnabled = true;
  ScrollPart pressed = ScrollPart::None;    // the arrow or page area held down
  bool focused = false;                     // dotted frame inside the thumb
};

// The layout paintScrollBar uses for a bar filling r.
ScrollLayout scrollBarLayout(const RECT& r, const ScrollBarLook& look);

// Draws the bar filling r (client coordinates of dc).
void paintScrollBar(HDC dc, const RECT& r, const ScrollBarLook& look);
// The same with parts laid out otherwise (a list's bar whose thumb is sized to its page).
void paintScrollBar(HDC dc, const RECT& r, const ScrollBarLook& look, const ScrollLayout& layout);

// The rectangle of a part inside r (the whole track for PageBack/PageForward is split at the
// thumb); empty when the part does not exist.
RECT scrollPartRect(const RECT& r, const ScrollBarLook& look, ScrollPart part);

}  // namespace platform::user::controls
