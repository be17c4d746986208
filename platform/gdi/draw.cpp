// Rectangles, lines and pixels.
#include <cstdlib>

#include "gdi/raster.h"

using namespace platform::gdi;

namespace platform::gdi {

// Draws rectangles, lines and single pixels through a device context. The public functions look up
// the context and its target surface, convert logical coordinates to surface pixels and then use
// fillWithBrush, drawLine or direct pixel access. Clipping happens at the lowest step, in
// forEachVisible or visible, so shapes may reach outside the surface. Pen, brush, colours and the
// current position come from the context's state, and LineTo continues from where MoveTo or the
// last LineTo left that position, which is kept in logical coordinates.
void fillWithBrush(const Dc& dc, Surface& s, RECT r, const Brush& brush) {
  if (brush.style == BS_NULL) return;
  if (brush.style != BS_PATTERN) {
    std::uint32_t p = toPixel(brush.color);
    forEachVisible(dc, s, r, [&](RECT piece) {
      for (int y = piece.top; y < piece.bottom; ++y) std::fill(s.row(y) + piece.left, s.row(y) + piece.right, p);
    });
    return;
  }
  forEachVisible(dc, s, r, [&](RECT piece) {
    for (int y = piece.top; y < piece.bottom; ++y) {
      std::uint32_t* row = s.row(y);
      for (int x = piece.left; x < piece.right; ++x) row[x] = brushPixel(dc, brush, x, y);
    }
  });
}

}  // namespace platform::gdi

namespace {

RECT surfaceRect(const Dc& dc, const RECT& r) {
  // One corner is converted and the size carried over, so a rectangle with its edges swapped stays
  // swapped and counts as empty.
  POINT a = toSurface(dc, r.left, r.top);
  return {a.x, a.y, a.x + (r.right - r.left), a.y + (r.bottom - r.top)};
}

// Doing this twice gives back the old pixel; the top byte is left alone.
void invertPixel(Surface& s, int x, int y) { s.row(y)[x] ^= 0x00FFFFFFu; }

// True when pixel number i of a styled line is drawn in the pen colour.
bool styleOn(int style, int i) {
  // The patterns repeat by pixel count. PS_DASHDOT has a period of 12: pixels 0 to 5 on, 6 and 7
  // off, 8 on, 9 to 11 off.
  switch (style) {
    case PS_DOT: return (i & 1) == 0;
    case PS_DASH: return i % 8 < 6;
    case PS_DASHDOT: return i % 12 < 6 || i % 12 == 8;
    case PS_DASHDOTDOT: return i % 14 < 6 || i % 14 == 8 || i % 14 == 10;
    default: return true;
  }
}

// Bresenham from a to b in surface pixels, a drawn and b not.
void drawLine(Dc& dc, Surface& s, const Pen& pen, POINT a, POINT b) {
  if (pen.style == PS_NULL) return;
  std::uint32_t color = toPixel(pen.color);
  std::uint32_t back = toPixel(dc.state.bkColor);
  bool styled = pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME;
  int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  // dy is held negative, so err balances both axes. From (0,0) to (4,2) err starts at 4 - 2 = 2
  // and the pixels drawn are (0,0), (1,1), (2,1) and (3,2).
  int err = dx + dy;
  int x = a.x, y = a.y;
  // i also counts clipped pixels, so the dashes stay in place when part of the line is hidden.
  // Leaving out b lets joined lines draw their shared point once, which matters for inverting pen
  // modes.
  for (int i = 0; x != b.x || y != b.y; ++i) {
    if (visible(dc, s, x, y)) {
      std::uint32_t& px = s.row(y)[x];
      // The gaps of a styled line get the background colour in OPAQUE mode and are left untouched
      // otherwise.
      if (!styled || styleOn(pen.style, i))
        px = applyRop2(dc.state.rop2, px, color);
      else if (dc.state.bkMode == OPAQUE)
        px = applyRop2(dc.state.rop2, px, back);
    }
    // Both tests use the error from before the step, so x and y can move together on a diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  Dc* dc = findDc(handle);
  const Brush* b = findBrush(brush);
  if (dc == nullptr || rect == nullptr || b == nullptr) return 0;
  // A context without a surface still counts as success, with nothing drawn.
  if (Surface* s = targetOf(*dc)) fillWithBrush(*dc, *s, surfaceRect(*dc, *rect), *b);
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  Dc* dc = findDc(handle);
  const Brush* b = findBrush(brush);
  if (dc == nullptr || rect == nullptr || b == nullptr) return 0;
  Surface* s = targetOf(*dc);
  RECT r = surfaceRect(*dc, *rect);
  if (s == nullptr || r.left >= r.right || r.top >= r.bottom) return 1;
  // The top and bottom edges take the corners, and the sides fill the rows between. When the frame
  // is one or two rows high the side rectangles have no rows.
  fillWithBrush(*dc, *s, {r.left, r.top, r.right, r.top + 1}, *b);
  fillWithBrush(*dc, *s, {r.left, r.bottom - 1, r.right, r.bottom}, *b);
  fillWithBrush(*dc, *s, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, *b);
  fillWithBrush(*dc, *s, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, *b);
  return 1;
}

void InvertRect(HDC handle, const RECT* rect) {
  Dc* dc = findDc(handle);
  if (dc == nullptr || rect == nullptr) return;
  Surface* s = targetOf(*dc);
  if (s == nullptr) return;
  // This relies on the clip rectangles being disjoint; a pixel in two pieces would be inverted
  // twice and look unchanged.
  forEachVisible(*dc, *s, surfaceRect(*dc, *rect), [&](RECT piece) {
    for (int y = piece.top; y < piece.bottom; ++y)
      for (int x = piece.left; x < piece.right; ++x) invertPixel(*s, x, y);
  });
}

void DrawFocusRect(HDC handle, const RECT* rect) {
  Dc* dc = findDc(handle);
  if (dc == nullptr || rect == nullptr) return;
  Surface* s = targetOf(*dc);
  RECT r = surfaceRect(*dc, *rect);
  if (s == nullptr || r.left >= r.right || r.top >= r.bottom) return;
  // A checkerboard aligned to the surface, so that the dots of neighbouring edges line up and
  // a second call restores every pixel.
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0 && visible(*dc, *s, x, y)) invertPixel(*s, x, y);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // In a rectangle one row high both edges are the same row, and a second inversion would wipe
    // out the first. The side loop has the same check for one column, and it skips the corners,
    // which are done here.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return FALSE;
  Surface* s = targetOf(*dc);
  if (s == nullptr) return TRUE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const Pen* pen = held<Pen>(dc->state.pen, Kind::Pen);
  const Brush* brush = held<Brush>(dc->state.brush, Kind::Brush);
  // A missing pen counts like PS_NULL: no outline.
  bool outline = pen != nullptr && pen->style != PS_NULL;
  POINT a = toSurface(*dc, left, top);
  POINT b = toSurface(*dc, right, bottom);
  if (brush != nullptr) {
    // Without an outline the fill covers the pen's place too, less the right and bottom edges.
    RECT inside = outline ? RECT{a.x + 1, a.y + 1, b.x - 1, b.y - 1} : RECT{a.x, a.y, b.x - 1, b.y - 1};
    // For (0,0) to (10,10) the outline takes pixels 0 and 9, and the fill covers 1 to 8. Without
    // an outline it covers 0 to 8.
    fillWithBrush(*dc, *s, inside, *brush);
  }
  if (outline && b.x > a.x && b.y > a.y) {
    POINT corners[5] = {{a.x, a.y}, {b.x - 1, a.y}, {b.x - 1, b.y - 1}, {a.x, b.y - 1}, {a.x, a.y}};
    // Four lines go round the shape, each stopping before its last pixel, which is where the next
    // begins. With sides of two pixels or more each corner is drawn once.
    for (int i = 0; i < 4; ++i) drawLine(*dc, *s, *pen, corners[i], corners[i + 1]);
  }
  return TRUE;
}

DWORD MoveTo(HDC handle, int x, int y) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return 0;
  POINT old = dc->state.position;
  dc->state.position = {x, y};
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

// Unlike MoveTo, this returns the old position at full width instead of packed into 16 bits per
// axis.
BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->state.position;
  dc->state.position = {x, y};
  return TRUE;
}

DWORD GetCurrentPosition(HDC handle) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return 0;
  POINT p = dc->state.position;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

BOOL LineTo(HDC handle, int x, int y) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return FALSE;
  POINT from = dc->state.position;
  // The position moves even if there is no surface or pen to draw with.
  dc->state.position = {x, y};
  Surface* s = targetOf(*dc);
  const Pen* pen = held<Pen>(dc->state.pen, Kind::Pen);
  // The origins apply now, not when the position was set, so changing them between calls shifts
  // the start point too.
  if (s != nullptr && pen != nullptr) drawLine(*dc, *s, *pen, toSurface(*dc, from.x, from.y), toSurface(*dc, x, y));
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  if (findDc(handle) == nullptr || points == nullptr || count < 2) return FALSE;
  DWORD saved = GetCurrentPosition(handle);
  MoveTo(handle, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) LineTo(handle, points[i].x, points[i].y);
  // Puts back the position that MoveTo and LineTo changed. The casts to short restore the sign: a
  // stored 0xFFFF is -1 again.
  MoveTo(handle, static_cast<short>(LOWORD(saved)), static_cast<short>(HIWORD(saved)));
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  Surface* s = targetOf(*dc);
  POINT p = toSurface(*dc, x, y);
  // A clipped pixel is reported as CLR_INVALID, like an unknown context, and nothing is written.
  if (s == nullptr || !visible(*dc, *s, p.x, p.y)) return CLR_INVALID;
  s->row(p.y)[p.x] = toPixel(color);
  return color & 0x00FFFFFFu;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  Surface* s = targetOf(*dc);
  POINT p = toSurface(*dc, x, y);
  // Reading is bound by the surface alone, so pixels outside the clip can still be read.
  if (s == nullptr || !s->contains(p.x, p.y)) return CLR_INVALID;
  return toColorref(s->pixel(p.x, p.y));
}
