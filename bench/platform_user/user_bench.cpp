// The window system's hot paths on the headless host: a polling tick that draws two short texts
// through GetDC (goal: under 50 microseconds), and a full paint of a 346 x 214 main window with
// a menu bar and a row of children.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "host/headless/headless.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace {

// Setup creates and deletes this font; mainProc selects it on each paint, so it has to exist
// before the main window first paints.
HFONT labelFont = 0;

LRESULT mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HGDIOBJ old = SelectObject(dc, labelFont);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 52, 10, "Artist name", 11);
    TextOut(dc, 52, 22, "Disc title", 10);
    // The previous font goes back in before EndPaint, so labelFont is not left selected when Setup
    // deletes it.
    SelectObject(dc, old);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r{0, 0, 28, 28};
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

struct Setup {
  HWND main = 0;
  Setup() {
    // Benchmarks run one after another in the same process, so whatever an earlier one left
    // running is shut down before the headless host starts.
    platform::user::shutdown();
    headless::start();
    WNDCLASS wc{};
    wc.lpfnWndProc = mainProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "BenchMain";
    RegisterClass(&wc);
    // The same structure registers the second class with a new procedure and name, so the buttons
    // get the light grey background too.
    wc.lpfnWndProc = buttonProc;
    wc.lpszClassName = "BenchButton";
    RegisterClass(&wc);
    LOGFONT lf{};
    lf.lfHeight = 8;
    lf.lfWeight = 700;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Helv");
    labelFont = CreateFontIndirect(&lf);
    main = CreateWindow("BenchMain", "Vorn - bench", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100, 346, 214, 0, 0, 0, nullptr);
    HMENU menu = CreateMenu();
    for (const char* title : {"&File", "&Edit", "&Options", "&Help"}) AppendMenu(menu, MF_POPUP, CreatePopupMenu(), title);
    SetMenu(main, menu);
    for (int i = 0; i < 8; ++i) {
      // The children stand side by side: the first spans x 8 to 36, the last starts at 8 + 28 * 7
      // = 204. Their ids run from 102 to 109.
      CreateWindow("BenchButton", "", WS_CHILD | WS_VISIBLE, 8 + 28 * i, 142, 28, 28, main, static_cast<HMENU>(102 + i), 0, nullptr);
    }
    ShowWindow(main, SW_SHOWNORMAL);
    // Handles the messages of creation and first showing here, so that they do not fall into the
    // timed loop.
    headless::pumpUntilIdle();
  }
  ~Setup() {
    DeleteObject(labelFont);
    platform::user::shutdown();
  }
};

void BM_TimerTickDrawsTwoTexts(benchmark::State& state) {
  Setup setup;
  HWND main = setup.main;
  static HFONT font = labelFont;
  TIMERPROC tick = [](HWND window, UINT, UINT, DWORD) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 255, 0));
    // Text is drawn opaque by default, so each tick's text covers the previous one without an
    // erase.
    SetBkColor(dc, RGB(0, 0, 0));
    TextOut(dc, 272, 147, "01", 2);
    TextOut(dc, 290, 147, "02:37", 5);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
  };
  SetTimer(main, 1, 500, tick);
  for (auto _ : state) headless::advance(500);  // one tick each: the timer is due every 500 ms
  state.SetLabel("one tick per iteration");
}
BENCHMARK(BM_TimerTickDrawsTwoTexts);

void BM_FullPaintOfTheMainWindow(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    // Invalidation has to come before UpdateWindow, which paints at once but does nothing when no
    // area is marked for repainting.
    InvalidateRect(setup.main, nullptr, TRUE);
    DrawMenuBar(setup.main);
    UpdateWindow(setup.main);
  }
}
BENCHMARK(BM_FullPaintOfTheMainWindow);

}  // namespace
