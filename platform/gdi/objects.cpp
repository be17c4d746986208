// Pens, brushes, object deletion and description.
#include <algorithm>
#include <cstring>

#include "gdi/fonts.h"
#include "gdi/objects.h"

using namespace platform::gdi;

// Creates pens and brushes, deletes GDI objects and copies out their descriptions. The create
// functions fill an object behind a unique_ptr and hand its ownership to addObject, so the caller
// is left with just a handle. DeleteObject and GetObject look that handle up again and branch on
// the object's kind; a handle that finds nothing gives FALSE or 0. The selection count kept in
// each object decides whether deletion happens at once or is put off.
HGDIOBJ GetStockObject(int index) { return stockObject(index); }

HPEN CreatePen(int style, int width, COLORREF color) {
  (void)width;  // every pen draws one pixel wide
  auto p = std::make_unique<Pen>();
  p->style = (style >= PS_SOLID && style <= PS_INSIDEFRAME) ? style : PS_SOLID;
  p->color = color & 0x00FFFFFFu;
  return addObject(std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (pen == nullptr) return 0;
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<Brush>();
  b->color = color & 0x00FFFFFFu;
  return addObject(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  const Bitmap* bm = findBitmap(bitmap);
  // A zero width or height would make the modulo below divide by zero.
  if (bm == nullptr || bm->surface.width == 0 || bm->surface.height == 0) return 0;
  auto b = std::make_unique<Brush>();
  b->style = BS_PATTERN;
  b->monochromePattern = bm->monochrome;
  // The pixels are copied, so the brush doesn't need the bitmap afterwards. Smaller bitmaps
  // repeat: with width 4, column 5 reads column 1. Larger ones give their top-left 8 x 8.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      b->pattern[y * 8 + x] = bm->surface.pixel(x % bm->surface.width, y % bm->surface.height);
  return addObject(std::move(b));
}

BOOL DeleteObject(HGDIOBJ object) {
  Object* o = findObject(object);
  if (o == nullptr || o->kind == Kind::Dc) return FALSE;
  // Stock objects report success but stay in the table.
  if (o->stock) return TRUE;
  if (o->kind == Kind::Icon) return FALSE;  // DestroyIcon
  if (o->selections > 0) {
    // Still selected: it goes when the last context lets go of it.
    o->deletePending = true;
    return TRUE;
  }
  removeObject(object);
  return TRUE;
}

namespace {

template <class T>
int copyOut(const T& value, int size, void* buffer) {
  // A null buffer asks for the size needed; otherwise a short buffer gets just the leading bytes.
  if (buffer == nullptr) return static_cast<int>(sizeof(T));
  int n = std::min(size, static_cast<int>(sizeof(T)));
  if (n <= 0) return 0;
  std::memcpy(buffer, &value, static_cast<std::size_t>(n));
  return n;
}

}  // namespace

int GetObject(HGDIOBJ object, int size, void* buffer) {
  Object* o = findObject(object);
  if (o == nullptr) return 0;
  switch (o->kind) {
    case Kind::Pen: {
      const Pen& p = static_cast<const Pen&>(*o);
      LOGPEN lp{static_cast<UINT>(p.style), {1, 0}, p.color};
      return copyOut(lp, size, buffer);
    }
    case Kind::Brush: {
      const Brush& b = static_cast<const Brush&>(*o);
      LOGBRUSH lb{b.style, b.color, 0};
      return copyOut(lb, size, buffer);
    }
    case Kind::Font:
      return copyOut(static_cast<const Font&>(*o).logFont, size, buffer);
    case Kind::Bitmap: {
      const Bitmap& b = static_cast<const Bitmap&>(*o);
      BITMAP bm{};
      bm.bmType = 0;
      bm.bmWidth = b.surface.width;
      bm.bmHeight = b.surface.height;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = b.monochrome ? 1 : 32;
      // Monochrome rows are rounded up to 16-bit words: 17 pixels give (32 / 16) * 2 = 4 bytes.
      bm.bmWidthBytes = b.monochrome ? ((b.surface.width + 15) / 16) * 2 : b.surface.width * 4;
      bm.bmBits = nullptr;
      return copyOut(bm, size, buffer);
    }
    case Kind::Icon:
    case Kind::Dc:
      return 0;
  }
  return 0;
}
