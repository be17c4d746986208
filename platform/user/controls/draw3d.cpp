/*
 * Draws the frames, faces, arrows and tracks of the controls out of solid one-pixel runs. The
 * frame functions work from the outside in: they paint a ring, shrink the rectangle and hand back
 * what is left for the next ring or the caller's content. Solid fills end in fillSolid, which
 * takes its brushes from cachedBrush, so nothing has to be deleted after them. Rectangles are
 * half-open: right and bottom lie one past the last pixel.
 */
#include "user/controls/draw3d.h"

#include <algorithm>

#include "user/controls/control_common.h"

namespace platform::user::controls {

// A small r can come out inverted, with right less than left, which is why isEmpty compares with
// <= and not ==.
RECT inset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void fillSolid(HDC dc, const RECT& r, COLORREF color) {
  // hline and vline rely on this test: a run whose end is at or before its start draws nothing.
  if (isEmpty(r)) return;
  FillRect(dc, &r, cachedBrush(color));
}

void hline(HDC dc, int x0, int x1, int y, COLORREF color) { fillSolid(dc, RECT{x0, y, x1, y + 1}, color); }

void vline(HDC dc, int x, int y0, int y1, COLORREF color) { fillSolid(dc, RECT{x, y0, x + 1, y1}, color); }

// The bottom and right runs go last and at full length, so the top-right and bottom-left corners
// take bottomRight. With r = {0, 0, 10, 10} and width 2 the result is {2, 2, 8, 8}; a rectangle
// used up earlier ends the loop.
RECT drawBevel(HDC dc, RECT r, int width, COLORREF topLeft, COLORREF bottomRight) {
  for (int i = 0; i < width && !isEmpty(r); ++i) {
    hline(dc, r.left, r.right - 1, r.top, topLeft);
    vline(dc, r.left, r.top, r.bottom - 1, topLeft);
    hline(dc, r.left, r.right, r.bottom - 1, bottomRight);
    vline(dc, r.right - 1, r.top, r.bottom, bottomRight);
    r = inset(r, 1, 1);
  }
  return r;
}

RECT drawRaised(HDC dc, RECT r) {
  r = drawBevel(dc, r, 1, kHighlight, kShadow);
  fillSolid(dc, r, kFace);
  return r;
}

// Unlike drawRaised this leaves the inside unfilled. The two rings take 2 pixels per side, the
// same amount textArea in the edit control leaves for them.
RECT drawSunken(HDC dc, RECT r) {
  r = drawBevel(dc, r, 1, kShadow, kHighlight);
  r = drawBevel(dc, r, 1, kBlack, kFace);
  return r;
}

RECT drawPushButtonFrame(HDC dc, RECT r, bool isDefault, bool pressed) {
  if (isEmpty(r)) return r;
  // Outline with the corner pixels left out, as the era's buttons had.
  const int thick = isDefault ? 2 : 1;
  for (int i = 0; i < thick; ++i) {
    const RECT o = inset(r, i, i);
    hline(dc, o.left + 1, o.right - 1, o.top, kBlack);
    hline(dc, o.left + 1, o.right - 1, o.bottom - 1, kBlack);
    vline(dc, o.left, o.top + 1, o.bottom - 1, kBlack);
    vline(dc, o.right - 1, o.top + 1, o.bottom - 1, kBlack);
  }
  RECT face = inset(r, thick, thick);
  if (pressed) {
    hline(dc, face.left, face.right, face.top, kShadow);
    vline(dc, face.left, face.top, face.bottom, kShadow);
    fillSolid(dc, RECT{face.left + 1, face.top + 1, face.right, face.bottom}, kFace);
    // Same rectangle as in the raised state, so the label area does not depend on `pressed`: a 20
    // x 20 plain button gives {3, 3, 17, 17} both ways.
    return inset(face, 2, 2);
  }
  face = drawBevel(dc, face, 2, kHighlight, kShadow);
  fillSolid(dc, face, kFace);
  return face;
}

RECT drawScrollButton(HDC dc, RECT r, bool pressed) {
  if (isEmpty(r)) return r;
  // The black is on the bottom and right; the top and left of this outer ring are face grey. A
  // 17-pixel button returns a 15-pixel inside when pressed and a 13-pixel one when up.
  RECT in = drawBevel(dc, r, 1, kFace, kBlack);
  if (pressed) {
    hline(dc, in.left, in.right, in.top, kShadow);
    vline(dc, in.left, in.top, in.bottom, kShadow);
    fillSolid(dc, RECT{in.left + 1, in.top + 1, in.right, in.bottom}, kFace);
    return in;
  }
  in = drawBevel(dc, in, 1, kHighlight, kShadow);
  fillSolid(dc, in, kFace);
  return in;
}

namespace {
void triangle(HDC dc, const RECT& r, ArrowDir dir, int dx, int dy, COLORREF color) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const bool horizontal = dir == ArrowDir::Left || dir == ArrowDir::Right;
  // Half the base: a quarter of the smaller side, at least 1 (the 13-pixel inside of a
  // 17-pixel arrow button gets a triangle 7 across the base and 4 deep).
  const int half = std::max(1, (std::min(w, h) + 1) / 4);
  const int cx = r.left + (w - 1) / 2 + dx;
  const int cy = r.top + (h - 1) / 2 + dy;
  for (int i = 0; i <= half; ++i) {
    // Row i from the tip: 2 * i + 1 pixels wide.
    if (horizontal) {
      // The half % 2 term makes opposite arrows cover the same pixels. With half = 3 a left arrow
      // runs from cx - 2 to cx + 1 and a right arrow from cx + 1 back to cx - 2.
      const int tipX = dir == ArrowDir::Left ? cx - half / 2 - (half % 2) : cx + half / 2;
      const int x = dir == ArrowDir::Left ? tipX + i : tipX - i;
      vline(dc, x, cy - i, cy + i + 1, color);
    } else {
      const int tipY = dir == ArrowDir::Up ? cy - half / 2 - (half % 2) : cy + half / 2;
      const int y = dir == ArrowDir::Up ? tipY + i : tipY - i;
      hline(dc, cx - i, cx + i + 1, y, color);
    }
  }
}
}  // namespace

void drawArrow(HDC dc, const RECT& r, ArrowDir dir, bool enabled) {
  if (enabled) {
    triangle(dc, r, dir, 0, 0, kBlack);
  } else {
    // The white copy, one pixel down and right, must come first: the grey one then covers it
    // except for the etched edge.
    triangle(dc, r, dir, 1, 1, kHighlight);
    triangle(dc, r, dir, 0, 0, kGrayText);
  }
}

void drawTrack(HDC dc, const RECT& r, bool pressed) {
  if (isEmpty(r)) return;
  if (pressed) {
    fillSolid(dc, r, kBlack);
    return;
  }
  // A 1-bit 8 x 8 checkerboard; 0 bits take the text colour, 1 bits the background colour.
  static const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = pattern ? CreatePatternBrush(pattern) : 0;
  if (brush) {
    // A monochrome pattern brush takes its two colours from the dc when it fills, so they are set
    // just for this call and then put back.
    const COLORREF oldText = SetTextColor(dc, kFace);
    const COLORREF oldBk = SetBkColor(dc, kWhite);
    FillRect(dc, &r, brush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
    DeleteObject(brush);
  } else {
    // Without a bitmap or brush the track falls back to plain face grey.
    fillSolid(dc, r, kFace);
  }
  if (pattern) DeleteObject(pattern);
}

void drawFocusFrame(HDC dc, const RECT& r) {
  if (isEmpty(r)) return;
  for (int x = r.left; x < r.right; x += 2) {
    // Pixels are set, not inverted, so drawing the frame again does not remove it; the control has
    // to repaint what lies beneath.
    SetPixel(dc, x, r.top, kBlack);
    SetPixel(dc, x, r.bottom - 1, kBlack);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, y, kBlack);
    SetPixel(dc, r.right - 1, y, kBlack);
  }
}

}  // namespace platform::user::controls
