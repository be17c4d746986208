#pragma once
// Pixel-level helpers shared by the drawing, blitting and text files (inside platform/gdi only).
#include <algorithm>

#include "gdi/objects.h"

namespace platform::gdi {

// Calls fn(RECT) for each visible piece of r (surface pixels): r within the context's clip and
// the surface's bounds.
template <class Fn>
void forEachVisible(const Dc& dc, const Surface& s, RECT r, Fn fn) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, s.width);
  r.bottom = std::min(r.bottom, s.height);
  if (r.left >= r.right || r.top >= r.bottom) return;
  forEachClipped(dc, r, fn);
}

inline bool visible(const Dc& dc, const Surface& s, int sx, int sy) {
  return s.contains(sx, sy) && clipContains(dc, sx, sy);
}

// The destination pixel after a pen's binary raster operation.
inline std::uint32_t applyRop2(int rop2, std::uint32_t dst, std::uint32_t pen) {
  switch (rop2) {
    case R2_BLACK: return 0;
    case R2_NOT: return ~dst & 0x00FFFFFFu;
    case R2_XORPEN: return (dst ^ pen) & 0x00FFFFFFu;
    case R2_NOP: return dst;
    case R2_WHITE: return 0x00FFFFFFu;
    default: return pen;
  }
}

// Fills r (surface pixels) with the brush, clipped.
void fillWithBrush(const Dc& dc, Surface& s, RECT r, const Brush& brush);

}  // namespace platform::gdi
