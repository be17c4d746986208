// A small program on the sdl host for the end-to-end test: a main window at a known place with a
// menu, single instance, and a log of what it hears (HOST_DEMO_LOG, one line an event).
#include <cstdio>
#include <cstdlib>

#include "platform/gdi.h"
#include "platform/user.h"

namespace {

std::FILE* logFile = nullptr;

void note(const char* format, int value = 0) {
  if (!logFile) return;
  std::fprintf(logFile, format, value);
  std::fputc('\n', logFile);
  // Flushed after each line so that another process reading the log sees the event at once, not
  // when the program ends.
  std::fflush(logFile);
}

LRESULT proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      note("command %d", wParam);
      // Starts the way out: destroying the window brings WM_DESTROY, which posts the quit message
      // that ends the loop in main.
      if (wParam == 901) DestroyWindow(window);
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) note("minimized");
      if (wParam == SIZE_RESTORED) note("restored");
      return 0;
    case WM_MOVE:
      if (logFile) {
        // The casts to short keep the sign of positions left of or above the screen's origin: a
        // low word of 0xFFF6 is logged as -10, not 65526.
        std::fprintf(logFile, "move %d %d\n", static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                     static_cast<short>(HIWORD(static_cast<DWORD>(lParam))));
        std::fflush(logFile);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  const char* path = std::getenv("HOST_DEMO_LOG");
  // Opened for appending, so a second start adds its line to the log of the first instead of
  // erasing it.
  logFile = path ? std::fopen(path, "a") : nullptr;
  // True means another instance is already running. This start then only asks for that window to
  // be shown, logs the answer and leaves before creating anything.
  if (platform::instance::acquire("VornHostDemo")) {
    HWND running = FindWindow("HostDemo", nullptr);
    BOOL shown = running ? ShowWindow(running, SW_SHOWNORMAL) : FALSE;
    note("second %d", shown);
    return 0;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "HostDemo";
  RegisterClass(&wc);
  HMENU menu = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 42, "&Ping");
  AppendMenu(file, MF_STRING | MF_GRAYED, 43, "&Grayed");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, 901, "E&xit");
  AppendMenu(menu, MF_POPUP, file, "&File");
  HWND main = CreateWindow("HostDemo", "Host Demo", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100, 346, 214, 0,
                           menu, 0, nullptr);
  platform::instance::setMainWindow(main);
  ShowWindow(main, SW_SHOWNORMAL);
  // Written once the window exists and is shown, so a reader can wait for this line before sending
  // input.
  note("ready");
  int code = platform::user::runMessageLoop();
  DestroyMenu(menu);
  note("end");
  return code;
}
