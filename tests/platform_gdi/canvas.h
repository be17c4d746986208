#pragma once
// A surface with a device context over it, released at the end of the scope.
#include <string>

#include "gdi/surface.h"
#include "platform/gdi.h"

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0xC0C0C0;

struct Canvas {
  explicit Canvas(int w = 40, int h = 30, std::uint32_t fill = kWhite, POINT origin = {0, 0}, RECT clip = {0, 0, 9999, 9999})
      : surface(w, h, fill), dc(platform::gdi::createSurfaceDC(&surface, origin, clip)) {}
  ~Canvas() { platform::gdi::releaseSurfaceDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  std::uint32_t at(int x, int y) const { return surface.pixel(x, y); }
  // Pixels in the rectangle that are not `background`.
  int inkIn(RECT r, std::uint32_t background) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += surface.pixel(x, y) != background;
    return n;
  }
  // Rows as text: '#' for `ink`, '.' for anything else (failure messages).
  std::string picture(RECT r, std::uint32_t ink) const {
    std::string s;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) s += surface.pixel(x, y) == ink ? '#' : '.';
      s += '\n';
    }
    return s;
  }

  platform::gdi::Surface surface;
  HDC dc;
};
