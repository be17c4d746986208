// Icons: resource icons (PNG with alpha), the stock message-box icons, and drawing them.
#include <map>

#include "gdi/fonts.h"
#include "gdi/raster.h"
#include "platform/kernel.h"

using namespace platform::gdi;

namespace {

// Makes icons and draws them onto device contexts. LoadIcon either paints a predefined image on a
// Canvas or decodes a PNG resource, and addIcon puts the pixels and their alpha into the handle
// table. Both kinds are remembered and marked shared, so loading again gives the same handle and
// DestroyIcon leaves it alive. DrawIcon blends an icon onto the visible pieces of the target and
// expects colours premultiplied by alpha, which the painted images meet because their alpha is 0
// or 255.
constexpr int kIconSize = 32;

// Starts fully transparent; put makes a pixel opaque and ignores points outside, so shapes need no
// clipping of their own.
struct Canvas {
  Surface surface{kIconSize, kIconSize, 0};
  std::vector<std::uint8_t> alpha = std::vector<std::uint8_t>(kIconSize * kIconSize, 0);
  void put(int x, int y, std::uint32_t color) {
    if (!surface.contains(x, y)) return;
    surface.setPixel(x, y, color);
    alpha[static_cast<std::size_t>(y) * kIconSize + x] = 255;
  }
};

// A filled disc with a one-pixel outline.
void disc(Canvas& c, std::uint32_t fill, std::uint32_t outline) {
  // The centre 15.5 is the middle of 0 to 31, which keeps the disc symmetric. In row 15, x = 2
  // gives d2 = 182.5, between 13.3 squared (176.89) and 14.5 squared (210.25), so it is outline; x
  // = 3 gives 156.5 and is filled.
  const double r = 14.5, cx = 15.5, cy = 15.5;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      double dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
      if (d2 <= r * r) c.put(x, y, d2 >= (r - 1.2) * (r - 1.2) ? outline : fill);
    }
}

// An upward triangle with a one-pixel outline.
void triangle(Canvas& c, std::uint32_t fill, std::uint32_t outline) {
  for (int y = 2; y < 30; ++y) {
    // Half the width grows by one every two rows: row 2 covers x 15 to 16, and row 29 covers 2 to
    // 29.
    int half = (y - 2) / 2 + 1;
    for (int x = 16 - half; x < 16 + half; ++x)
      c.put(x, y, (x == 16 - half || x == 15 + half || y == 29) ? outline : fill);
  }
}

// One character of the system font, scaled by two, centred.
void symbol(Canvas& c, char ch, std::uint32_t color, int dy = 0) {
  const FontInstance& font = fontOf(stockObject(SYSTEM_FONT));
  const Glyph& g = font.glyph(static_cast<unsigned char>(ch));
  // A doubled glyph is 2 * width wide, so 16 - width centres it in 32: width 7 starts at 9 and
  // ends at 22. dy moves it down, as the triangle needs with its wide part at the bottom.
  int ox = 16 - g.width, oy = 16 - g.height + dy;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.bits[static_cast<std::size_t>(y) * g.width + x])
        for (int k = 0; k < 4; ++k) c.put(ox + 2 * x + (k & 1), oy + 2 * y + (k >> 1), color);
}

HICON addIcon(Surface surface, std::vector<std::uint8_t> alpha, bool shared) {
  auto icon = std::make_unique<Icon>();
  icon->surface = std::move(surface);
  icon->alpha = std::move(alpha);
  icon->shared = shared;
  // Shared icons last as long as the process, so they are kept out of the live object count.
  icon->stock = shared;
  return addObject(std::move(icon));
}

// Paints each image once and remembers its handle. An unknown id gives 0, which sends LoadIcon on
// to the program's resources.
HICON stockIcon(WORD id) {
  static std::map<WORD, HICON> made;
  if (auto it = made.find(id); it != made.end()) return it->second;
  Canvas c;
  const std::uint32_t black = 0, white = 0xFFFFFF, red = 0xFF0000, yellow = 0xFFFF00, blue = 0x0000FF;
  switch (id) {
    case 32513:  // hand: a red stop sign
      disc(c, red, black);
      symbol(c, 'X', white);
      break;
    case 32514:  // question
      disc(c, white, black);
      symbol(c, '?', blue);
      break;
    case 32515:  // exclamation
      triangle(c, yellow, black);
      symbol(c, '!', black, 3);
      break;
    case 32516:  // asterisk: information
      disc(c, white, black);
      symbol(c, 'i', blue);
      break;
    case 32512:  // application: a small window
      for (int y = 4; y < 28; ++y)
        for (int x = 2; x < 30; ++x)
          c.put(x, y, (y == 4 || y == 27 || x == 2 || x == 29) ? black : (y < 9 ? blue : white));
      break;
    default:
      return 0;
  }
  HICON h = addIcon(std::move(c.surface), std::move(c.alpha), true);
  made.emplace(id, h);
  return h;
}

}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (instance == 0 && IS_INTRESOURCE(name)) {
    auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    if (HICON stock = stockIcon(id)) return stock;
  }
  static std::map<const void*, HICON> loaded;  // resource data -> its icon, loaded once
  const platform::resources::Entry* e = platform::resources::find(platform::resources::Type::Icon, name);
  if (e == nullptr) return 0;
  // Keyed by the data's address, so two names for one resource share an icon. The handle is
  // checked as well, in case the icon has been removed since.
  if (auto it = loaded.find(e->data); it != loaded.end() && findIcon(it->second) != nullptr) return it->second;
  Surface surface;
  std::vector<std::uint8_t> alpha;
  if (!decodePng(e->data, e->size, surface, &alpha)) return 0;
  HICON h = addIcon(std::move(surface), std::move(alpha), true);
  // Assignment, unlike emplace, replaces a stale handle left from an earlier load.
  loaded[e->data] = h;
  return h;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  Dc* d = findDc(dc);
  const Icon* ic = findIcon(icon);
  if (d == nullptr || ic == nullptr) return FALSE;
  Surface* s = targetOf(*d);
  // A context without a surface has nothing to draw on, which still counts as success.
  if (s == nullptr) return TRUE;
  POINT p = toSurface(*d, x, y);
  const Surface& src = ic->surface;
  forEachVisible(*d, *s, {p.x, p.y, p.x + src.width, p.y + src.height}, [&](RECT piece) {
    for (int py = piece.top; py < piece.bottom; ++py)
      for (int px = piece.left; px < piece.right; ++px) {
        // Pieces are in surface coordinates; subtracting the icon's origin finds the source pixel
        // when the left or top part is clipped away.
        std::size_t i = static_cast<std::size_t>(py - p.y) * src.width + (px - p.x);
        unsigned a = ic->alpha[i];
        if (a == 0) continue;
        std::uint32_t sp = src.pixels[i], dp = s->row(py)[px];
        if (a == 255) {
          s->row(py)[px] = sp;
          continue;
        }
        // The icon's colours are premultiplied by alpha.
        auto mix = [&](int shift) {
          unsigned sc = (sp >> shift) & 0xFF, dc2 = (dp >> shift) & 0xFF;
          // Only the background is scaled, with 127 added to round. With alpha 128, an icon
          // channel of 100 over 200 gives 100 + 100 = 200. The limit of 255 keeps a channel from
          // spilling into the next one.
          return std::min(255u, sc + (dc2 * (255 - a) + 127) / 255) << shift;
        };
        s->row(py)[px] = mix(16) | mix(8) | mix(0);
      }
  });
  return TRUE;
}

BOOL DestroyIcon(HICON icon) {
  const Icon* ic = findIcon(icon);
  if (ic == nullptr) return FALSE;
  // A shared handle is still held by the maps in stockIcon or LoadIcon, so it is kept and the call
  // reports success.
  if (!ic->shared) removeObject(icon);
  return TRUE;
}
