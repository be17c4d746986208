// What the display does every timer tick: the track number and time in the digit font, opaque on
// black; and a full erase of the main window's client area.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "gdi/surface.h"
#include "platform/gdi.h"

namespace {

using platform::gdi::Surface;

struct Panel {
  Surface surface{346, 214, 0xC0C0C0};
  // The DC draws into the surface above, whose address it takes, so surface must stay declared
  // before dc.
  HDC dc = platform::gdi::createSurfaceDC(&surface, {0, 0}, {0, 0, 346, 214});
  HFONT font = 0;
  explicit Panel(const char* face) {
    // A null face leaves the DC's initial font selected and font at 0, which the destructor
    // checks.
    if (face != nullptr) {
      AddFontResource(VORN_CDFONT);
      LOGFONT lf;
      std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
      font = CreateFontIndirect(&lf);
      SelectObject(dc, font);
    }
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, RGB(0, 255, 0));
  }
  ~Panel() {
    // The stock font replaces the created one first, because a GDI object must not be deleted
    // while it is selected into a DC.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    if (font != 0) DeleteObject(font);
    platform::gdi::releaseSurfaceDC(dc);
  }
};

void textOut(benchmark::State& state, const char* face, const char* text) {
  Panel panel(face);
  int n = static_cast<int>(std::strlen(text));
  for (auto _ : state) {
    TextOut(panel.dc, 290, 147, text, n);
    // Makes the pixels count as used, so the compiler cannot drop the drawing.
    benchmark::DoNotOptimize(panel.surface.pixels.data());
  }
}

BENCHMARK_CAPTURE(textOut, cdfont_time, "CDFONT", "03:58");
BENCHMARK_CAPTURE(textOut, cdfont_track, "CDFONT", "12");
BENCHMARK_CAPTURE(textOut, system_time, nullptr, "03:58");

void fillClientArea(benchmark::State& state) {
  Panel panel(nullptr);
  // Covers the whole surface; the right and bottom edges are exclusive.
  RECT all{0, 0, 346, 214};
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  for (auto _ : state) {
    FillRect(panel.dc, &all, grey);
    benchmark::DoNotOptimize(panel.surface.pixels.data());
  }
  DeleteObject(grey);
}
BENCHMARK(fillClientArea);

}  // namespace
