// Bitmaps and block transfers.
#include <cstring>

#include "gdi/raster.h"
#include "platform/kernel.h"

using namespace platform::gdi;

namespace {

// Copies, combines and creates bitmaps whose pixels are 32-bit values with the top byte kept
// clear. BitBlt does the drawing: it finds out from the raster operation which inputs are needed,
// maps both positions to surface pixels, then works through the visible pieces row by row. PatBlt
// is the same path without a source. The creation functions build a Bitmap and hand it to the
// object table, which returns the handle.
constexpr std::uint32_t kMask = 0x00FFFFFFu;

// A ternary raster operation: bit (p << 2 | s << 1 | d) of the rop's middle byte gives the
// result for that combination of pattern, source and destination bits.
std::uint32_t ternary(BYTE code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  // Each set bit adds the pixels bits that match its combination. For 0xCC bits 2, 3, 6 and 7 are
  // set, the four with s = 1, so the result is the source whatever p and d are.
  for (int i = 0; i < 8; ++i) {
    if ((code & (1u << i)) == 0) continue;
    std::uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= term;
  }
  return r & kMask;
}

// Compares the results for s = 1 with those for s = 0; if they agree, the source has no influence.
// 0xCC gives 0x33 against 0x00, so it needs a source; 0xF0 gives 0x30 on both sides and doesn't.
bool usesSource(BYTE code) { return ((code >> 2) & 0x33) != (code & 0x33); }
// The same test for the pattern, which selects the upper or lower four bits: 0xF0 gives 0x0F
// against 0x00.
bool usesPattern(BYTE code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

// The context's bitmap is monochrome: every pixel becomes black or white.
bool monochromeTarget(const Dc& dc) {
  if (!dc.memory) return false;
  const Bitmap* bm = held<Bitmap>(dc.state.bitmap, Kind::Bitmap);
  return bm != nullptr && bm->monochrome;
}

HBITMAP newBitmap(int width, int height, bool monochrome) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return 0;
  auto bm = std::make_unique<Bitmap>();
  bm->surface.resize(width, height, 0);
  bm->monochrome = monochrome;
  return addObject(std::move(bm));
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  Dc* d = findDc(dest);
  // An empty area is a success on a valid context and a failure on an unknown one.
  if (d == nullptr || width <= 0 || height <= 0) return d != nullptr;
  // No surface is larger; this keeps the corner arithmetic far from overflow.
  width = std::min(width, 0x8000);
  height = std::min(height, 0x8000);
  Surface* ds = targetOf(*d);
  if (ds == nullptr) return TRUE;
  BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
  bool needSource = usesSource(code);
  Dc* s = needSource ? findDc(src) : nullptr;
  if (needSource && s == nullptr) return FALSE;
  const Surface* ss = needSource ? targetOf(*s) : nullptr;
  if (needSource && ss == nullptr) return FALSE;
  // If the brush can't be found, the pattern is taken as 0 further down.
  const Brush* brush = usesPattern(code) ? held<Brush>(d->state.brush, Kind::Brush) : nullptr;

  POINT to = toSurface(*d, x, y);
  POINT from = needSource ? toSurface(*s, xSrc, ySrc) : POINT{0, 0};
  bool monoSource = false;
  if (needSource && s->memory) {
    const Bitmap* bm = held<Bitmap>(s->state.bitmap, Kind::Bitmap);
    monoSource = bm != nullptr && bm->monochrome;
  }
  bool monoDest = monochromeTarget(*d);

  // Source and destination may be the same surface and overlap: read from a copy.
  Surface copy;
  if (needSource && ss == ds) {
    copy = *ss;
    ss = &copy;
  }
  std::uint32_t fore = toPixel(d->state.textColor), back = toPixel(d->state.bkColor);
  std::uint32_t sourceBack = needSource ? toPixel(s->state.bkColor) : 0;

  forEachVisible(*d, *ds, {to.x, to.y, to.x + width, to.y + height}, [&](RECT piece) {
    for (int py = piece.top; py < piece.bottom; ++py) {
      int sy = from.y + (py - to.y);
      if (needSource && (sy < 0 || sy >= ss->height)) continue;
      std::uint32_t* row = ds->row(py);
      int left = piece.left, right = piece.right;
      if (needSource) {
        // Keeps px where from.x + px - to.x is a column of the source. With to.x = 10 and from.x =
        // -3 drawing starts at 13, which reads source column 0.
        left = std::max(left, to.x - from.x);
        right = std::min(right, to.x - from.x + ss->width);
      }
      // A plain copy with no colour conversion goes a row at a time. The left < right test
      // matters, as a negative width would turn into a huge size_t.
      if (code == 0xCC && !monoSource && !monoDest) {
        if (left < right)
          std::memcpy(row + left, ss->row(sy) + (from.x + left - to.x),
                      static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
        continue;
      }
      for (int px = left; px < right; ++px) {
        std::uint32_t sp = 0;
        if (needSource) {
          sp = ss->row(sy)[from.x + px - to.x];
          // A monochrome source takes the destination's text colour for 0 and its background
          // colour for the rest. In the other direction, pixels equal to the source context's
          // background become white and the others black.
          if (monoSource) sp = sp == 0 ? fore : back;
          else if (monoDest) sp = sp == sourceBack ? kMask : 0;
        }
        std::uint32_t pp = brush != nullptr ? brushPixel(*d, *brush, px, py) : 0;
        std::uint32_t r = ternary(code, pp, sp, row[px]);
        // A mixed result is cut to black or white by the sum of its channels: 0x808080 adds up to
        // 384 and turns white, 0x7F7F7F to 381 and turns black.
        if (monoDest) r = r == kMask ? kMask : (r == 0 ? 0 : ((r & 0xFF) + ((r >> 8) & 0xFF) + (r >> 16) >= 384 ? kMask : 0));
        row[px] = r;
      }
    }
  });
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
  // There is no source context to pass on, so operations that read one are refused.
  if (usesSource(code)) return FALSE;
  return BitBlt(dc, x, y, width, height, 0, 0, 0, rop);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  const Dc* d = findDc(dc);
  return newBitmap(width, height, d != nullptr && monochromeTarget(*d));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return 0;
  HBITMAP h = newBitmap(width, height, bitsPerPixel == 1);
  Bitmap* bm = findBitmap(h);
  if (bm == nullptr || bits == nullptr) return h;
  if (bitsPerPixel == 32) {
    std::memcpy(bm->surface.pixels.data(), bits, bm->surface.pixels.size() * sizeof(std::uint32_t));
    // Clears the top byte, which comparisons with plain pixel values rely on.
    for (std::uint32_t& p : bm->surface.pixels) p &= kMask;
    return h;
  }
  const auto* bytes = static_cast<const BYTE*>(bits);
  // Monochrome rows are padded to 16 bits: a width of 16 takes 2 bytes, 17 takes 4.
  int stride = ((width + 15) / 16) * 2;
  for (int yy = 0; yy < height; ++yy)
    for (int xx = 0; xx < width; ++xx) {
      // The leftmost pixel is the highest bit of its byte, so column 10 is bit 5 of byte 1.
      bool white = (bytes[yy * stride + xx / 8] >> (7 - xx % 8)) & 1;
      bm->surface.row(yy)[xx] = white ? kMask : 0;
    }
  return h;
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  const platform::resources::Entry* e = platform::resources::find(platform::resources::Type::Bitmap, name);
  if (e == nullptr) return 0;
  Surface decoded;
  if (!decodePng(e->data, e->size, decoded)) return 0;
  auto bm = std::make_unique<Bitmap>();
  bm->surface = std::move(decoded);
  return addObject(std::move(bm));
}
