// CPU use of the SDL host while the program idles: a main window with a 500 ms timer that draws
// two short texts, as the polling tick does, for a given number of seconds (default 30). Prints
// the process's CPU time as a share of one core. Run under a display, e.g. Xvfb:
//   Xvfb :99 & DISPLAY=:99 platform_user_sdl_idle 30
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace {

int ticks = 0;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void tick(HWND window, UINT, UINT, DWORD) {
  ++ticks;
  char text[16];
  wsprintf(text, "%02d:%02d", ticks / 120, (ticks / 2) % 60);
  HDC dc = GetDC(window);
  SetTextColor(dc, RGB(0, 255, 0));
  SetBkColor(dc, RGB(0, 0, 0));
  TextOut(dc, 20, 20, "01", 2);
  TextOut(dc, 60, 20, text, lstrlen(text));
  ReleaseDC(window, dc);
}

LRESULT proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "Idle";
  RegisterClass(&wc);
  HWND main = CreateWindow("Idle", "Vorn - idle", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100, 346, 214, 0, 0, 0, nullptr);
  HMENU menu = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 903, "View &Database...\tCtrl+D");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING | MF_GRAYED, 906, "C&onfiguration...");
  AppendMenu(file, MF_STRING | MF_CHECKED, 909, "Always On &Top\tCtrl+T");
  AppendMenu(menu, MF_POPUP, file, "&File");
  AppendMenu(menu, MF_POPUP, CreatePopupMenu(), "&Help");
  SetMenu(main, menu);
  ShowWindow(main, SW_SHOWNORMAL);
  SetTimer(main, 1, 500, tick);
  // Settle first (window mapping, first paint), then measure.
  std::uint64_t settleUntil = platform::clock::nowMs() + 1000;
  MSG m;
  while (platform::clock::nowMs() < settleUntil && GetMessage(&m, 0, 0, 0)) platform::user::processMessage(m);
  double cpuStart = cpuSeconds();
  std::uint64_t start = platform::clock::nowMs();
  SetTimer(main, 2, static_cast<UINT>(seconds) * 1000, [](HWND w, UINT, UINT, DWORD) { DestroyWindow(w); });
  int code = platform::user::runMessageLoop();
  double wall = static_cast<double>(platform::clock::nowMs() - start) / 1000.0;
  double cpu = cpuSeconds() - cpuStart;
  DestroyMenu(menu);
  std::printf("idle %.1f s: cpu %.3f s = %.3f %% of a core, %d ticks\n", wall, cpu, 100.0 * cpu / wall, ticks);
  return code;
}
