#pragma once
// What the window system asks of the host it runs in. Each host library (sdl, headless)
// defines these functions; a program links exactly one host.
//
// Every top-level window (and every open popup menu) has one native host window showing its
// surface: the menu bar and client area, width x height logical pixels. The host draws the
// caption and border itself when the window has one (the sdl host lets the desktop do it).
// Coordinates are logical pixels of the 640 x 480 screen; the host scales them as it likes.
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform::gdi {
struct Surface;
}

namespace platform::host {

int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void beep(UINT type);

// Text crosses into the host as the desktop has it: UTF-8 with LF line ends (titles, clipboard).
//
// Connects to the desktop. False when there is none (the reason is on standard error): no window
// can be shown, and the caller should give up before it takes anything shared.
bool openDisplay();

// The desktop clipboard: text the program puts on the clipboard, and text found there (false when
// the desktop has none). The headless host keeps the text in memory.
void setClipboardText(const std::string& text);
bool getClipboardText(std::string& text);

// The window system shows message boxes as its own dialogs and tells the host of each one when it
// is up (box is the dialog window). The host may answer a box later by sending it WM_COMMAND
// with the answer (IDOK, IDYES...) in wParam and kMessageBoxAnswer in lParam's high word; the
// headless host does so from its scripted answers once the box's loop is idle.
constexpr WORD kMessageBoxAnswer = 0xFFFF;
void messageBoxOpened(HWND box, HWND owner, LPCSTR text, LPCSTR caption, UINT type);

enum class Frame {
  Caption,  // a title bar and a 1-pixel border (main windows, dialogs)
  Border,   // a 1-pixel border only
  None,     // nothing (popup menus draw their own frame)
};

struct WindowSpec {
  HWND window = 0;
  std::string title;
  Frame frame = Frame::Caption;
  bool topmost = false;
  HWND owner = 0;  // a popup menu's or dialog's owner, 0 if none
  // Where the surface's (0, 0) lies on the screen, and the surface itself. The surface is owned
  // by the window system and lives until destroyWindow; its size changes only before a
  // resizeWindow call.
  POINT surfaceOrigin{};
  const gdi::Surface* surface = nullptr;
};

void createWindow(const WindowSpec& spec);  // hidden until showWindow
void destroyWindow(HWND window);
enum class Show { Hide, Normal, Minimized };
void showWindow(HWND window, Show state, bool activate);
// The surface moved to surfaceOrigin (screen) and/or has a new size.
void moveWindow(HWND window, POINT surfaceOrigin);
void resizeWindow(HWND window);
void setTitle(HWND window, const std::string& title);
void setTopmost(HWND window, bool topmost);
void raiseWindow(HWND window);
// Pixels inside dirty (surface coordinates) changed; the host shows them when it next can.
void present(HWND window, RECT dirty);

// Waits for input until the platform clock reaches deadlineMs (UINT64_MAX: no deadline) and
// delivers what arrived through platform/user/input.h. Returns false when it cannot wait (the
// headless host with nothing scripted to do): the caller's loop must then give up.
bool waitForEvents(std::uint64_t deadlineMs);
// Delivers input that has already arrived, without waiting: the message loop calls it now and
// then while posted messages keep it busy, so input is never starved.
void pollEvents();
// Wakes a waitForEvents in progress (a message posted from a service).
void wake();
// The same from another thread, which may touch nothing else of the host.
void wakeFromOtherThread();

}  // namespace platform::host
