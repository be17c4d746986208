/*
 * Turns a bar's rectangle and look into a layout of parts, and draws the parts from it. Painting
 * and scrollPartRect both take their pixels from scrollBarLayout, unless a caller passes its own
 * layout to the longer paintScrollBar. Parts are half-open spans along the bar, each starting
 * where the one before it ends, so they meet without gap or overlap.
 */
#include "user/controls/scrollbar_paint.h"

#include "user/controls/draw3d.h"

namespace platform::user::controls {

namespace {

int lengthOf(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }
int thicknessOf(const RECT& r, bool vertical) { return vertical ? r.right - r.left : r.bottom - r.top; }

// The span [from, to) along the bar as a rectangle across its whole thickness.
RECT span(const RECT& r, bool vertical, int from, int to) {
  // Happens for a page area when the thumb touches the arrow next to it.
  if (to <= from) return RECT{0, 0, 0, 0};
  if (vertical) return RECT{r.left, r.top + from, r.right, r.top + to};
  return RECT{r.left + from, r.top, r.left + to, r.bottom};
}

}  // namespace

ScrollLayout scrollBarLayout(const RECT& r, const ScrollBarLook& look) {
  ScrollLayout l = layoutScrollBar(lengthOf(r, look.vertical), thicknessOf(r, look.vertical), look.min,
                                   look.max, look.pos);
  // Dropped in the layout rather than while painting, so hit-testing finds no thumb on a disabled
  // bar either.
  if (!look.enabled) l.hasThumb = false;
  return l;
}

// With a track of 16..84 and a thumb of 16 at 40, PageBack is 16..40, Thumb 40..56 and PageForward
// 56..84. Without a thumb, PageBack takes the whole track and PageForward is empty.
RECT scrollPartRect(const RECT& r, const ScrollBarLook& look, ScrollPart part) {
  const ScrollLayout l = scrollBarLayout(r, look);
  switch (part) {
    case ScrollPart::LineBack: return span(r, look.vertical, 0, l.trackStart);
    case ScrollPart::LineForward: return span(r, look.vertical, l.trackEnd, l.length);
    case ScrollPart::PageBack:
      return span(r, look.vertical, l.trackStart, l.hasThumb ? l.thumbStart : l.trackEnd);
    case ScrollPart::PageForward:
      return l.hasThumb ? span(r, look.vertical, l.thumbStart + l.thumbSize, l.trackEnd) : RECT{0, 0, 0, 0};
    case ScrollPart::Thumb:
      return l.hasThumb ? span(r, look.vertical, l.thumbStart, l.thumbStart + l.thumbSize) : RECT{0, 0, 0, 0};
    case ScrollPart::None: break;
  }
  return RECT{0, 0, 0, 0};
}

void paintScrollBar(HDC dc, const RECT& r, const ScrollBarLook& look) {
  paintScrollBar(dc, r, look, scrollBarLayout(r, look));
}

// Here the given layout alone decides whether a thumb is drawn; look.enabled only greys the
// arrows.
void paintScrollBar(HDC dc, const RECT& r, const ScrollBarLook& look, const ScrollLayout& l) {
  if (isEmpty(r)) return;
  const bool v = look.vertical;

  const RECT back = span(r, v, 0, l.trackStart);
  const RECT forward = span(r, v, l.trackEnd, l.length);
  const bool backPressed = look.pressed == ScrollPart::LineBack;
  const bool forwardPressed = look.pressed == ScrollPart::LineForward;
  RECT in = drawScrollButton(dc, back, backPressed);
  // The arrow moves one pixel right and down with the pressed button.
  if (backPressed) in = RECT{in.left + 1, in.top + 1, in.right + 1, in.bottom + 1};
  drawArrow(dc, in, v ? ArrowDir::Up : ArrowDir::Left, look.enabled && look.backArrowEnabled);
  in = drawScrollButton(dc, forward, forwardPressed);
  if (forwardPressed) in = RECT{in.left + 1, in.top + 1, in.right + 1, in.bottom + 1};
  drawArrow(dc, in, v ? ArrowDir::Down : ArrowDir::Right, look.enabled && look.forwardArrowEnabled);

  if (!l.hasThumb) {
    drawTrack(dc, span(r, v, l.trackStart, l.trackEnd), false);
    return;
  }
  drawTrack(dc, span(r, v, l.trackStart, l.thumbStart), look.pressed == ScrollPart::PageBack);
  drawTrack(dc, span(r, v, l.thumbStart + l.thumbSize, l.trackEnd), look.pressed == ScrollPart::PageForward);
  const RECT thumb = span(r, v, l.thumbStart, l.thumbStart + l.thumbSize);
  // The thumb stays raised even while it is dragged.
  const RECT face = drawScrollButton(dc, thumb, false);
  if (look.focused) drawFocusFrame(dc, inset(face, 1, 1));
}

}  // namespace platform::user::controls
