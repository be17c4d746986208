#pragma once
// The drawing layer's bridge to the window system and the hosts (not for the program).
//
// A Surface is a 32-bit RGB pixel buffer: one per top-level window, one per bitmap. The window
// system makes device contexts over a window's surface with createSurfaceDC (GetDC, BeginPaint)
// and hands them back with releaseSurfaceDC; the hosts present and save surfaces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/types.h"

namespace platform::gdi {

// Pixels are 0x00RRGGBB, row after row from the top, width * height of them.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Surface() = default;
  Surface(int w, int h, std::uint32_t fill = 0) { resize(w, h, fill); }

  // New size; every pixel becomes fill (the old contents are not kept).
  void resize(int w, int h, std::uint32_t fill = 0) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Pixel at (x, y); 0 outside the surface.
  std::uint32_t pixel(int x, int y) const {
    return contains(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
  }
  // Ignored outside the surface.
  void setPixel(int x, int y, std::uint32_t value) {
    if (contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = value;
  }
  std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

// COLORREF (0x00BBGGRR) to a surface pixel (0x00RRGGBB) and back.
constexpr std::uint32_t toPixel(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF toColorref(std::uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// A device context drawing into surface, which must outlive it. Logical (0, 0) is the surface
// point origin (a child window's offset in its top-level window); everything is clipped to
// clip, given in surface pixels (and to the surface). The context starts with the classic
// defaults: black pen, white brush, system font, black text on white, OPAQUE, R2_COPYPEN.
// Returns 0 when the handle table is full.
HDC createSurfaceDC(Surface* surface, POINT origin, RECT clip);
// Replaces the clip of a surface context (surface pixels), e.g. with the update region's box.
void setSurfaceDCClip(HDC dc, RECT clip);
// Replaces the clip with the union of count rectangles (an update region made of pieces).
void setSurfaceDCClipRects(HDC dc, const RECT* rects, int count);
// Moves the logical origin of a surface context (surface pixels).
void setSurfaceDCOrigin(HDC dc, POINT origin);
// Frees a surface context and its saved states; the objects it had selected stay alive.
void releaseSurfaceDC(HDC dc);
// The surface a context draws into (a memory context: its selected bitmap's); null for a bad
// handle.
Surface* surfaceOf(HDC dc);
// The pixels of a bitmap object; null for a bad handle.
const Surface* bitmapSurface(HBITMAP bitmap);

// PNG files. savePng writes 8-bit RGB; returns false when the file can't be written.
bool savePng(const Surface& surface, const std::string& path);
// Decodes PNG bytes into surface (alpha composited on black) and, when alpha is not null, the
// alpha channel (0..255 per pixel). Returns false for data that isn't a readable PNG.
bool decodePng(const void* data, std::size_t size, Surface& surface,
               std::vector<std::uint8_t>* alpha = nullptr);

// Metrics the window system needs without a device context. The system font (menus, captions,
// default of every context) reports tmAveCharWidth 7 and tmHeight 16.
TEXTMETRIC fontMetrics(HFONT font);  // 0 = the system font
int textWidth(HFONT font, const char* text, int count);
// The point size p of a dialog template as an lfHeight: -(p * 96 + 36) / 72.
constexpr int pointsToHeight(int points) { return -(points * 96 + 36) / 72; }

// Number of live handles (objects and contexts, stock objects excluded): for leak tests.
int liveObjectCount();

}  // namespace platform::gdi
