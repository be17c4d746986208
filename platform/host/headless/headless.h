#pragma once
// The headless host's test interface: the virtual clock, the pump, scripted answers for nested
// loops, input injection, what was shown and the pixels of each window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::gdi {
struct Surface;
}

namespace headless {

// ---- Start and pump
// Puts the platform on the virtual clock at 0 (the window system running afresh is the caller's
// business: platform::user::shutdown() between cases) and forgets all records and scripts.
void start();
// Processes messages (each through platform::user::processMessage at the outermost level, or the
// running nested loop's handling) until the queue is empty, nothing needs painting and no timer
// is due. Never waits.
void pumpUntilIdle();
// Moves the virtual clock forward by ms in steps, stopping at each timer's due time so that
// timers fire in order, and pumps at each step.
void advance(std::uint32_t ms);
// WM_QUIT messages the pump met at the outermost level, and the exit code of the last one.
int quits();
int lastQuitCode();

// ---- Nested loops
// Queues an action for the next time a nested loop (menu, scroll-bar tracking, dialog, message
// box) has nothing to do. Actions run in order, one per idle moment; an action typically injects
// input or advances the clock.
void whenIdle(std::function<void()> action);
// Nested loops that went idle with no action queued: each is a test fault (reported on standard
// error; the loop ended instead of hanging).
int idleFaults();
// Actions still queued.
int pendingIdleActions();

// ---- Input. Client coordinates of window (a child or top-level window), or screen coordinates.
enum Modifier { None = 0, Shift = 1, Control = 2, Alt = 4 };
void mouseMove(HWND window, int x, int y);
void mouseDown(HWND window, int x, int y, int button = 0);  // 0 left, 1 right, 2 middle
void mouseUp(HWND window, int x, int y, int button = 0);
void click(HWND window, int x, int y);                      // down and up, left button
void doubleClick(HWND window, int x, int y);
void mouseMoveScreen(int x, int y);
void mouseDownScreen(int x, int y, int button = 0);
void mouseUpScreen(int x, int y, int button = 0);
void wheel(HWND window, int x, int y, int delta);
// One key pressed and released with the modifiers held (their key-downs come first and their
// key-ups last), e.g. key('C', Control), key(VK_F1, Shift), key(VK_MENU) for Alt alone.
void key(UINT virtualKey, int modifiers = None);
void keyDown(UINT virtualKey);
void keyUp(UINT virtualKey);
// Types the UTF-8 text as the desktop delivers it: characters of the US layout as key presses
// (capitals and shifted signs with Shift), any other character as text input alone, the way an
// input method hands over a composed or dead-key character.
void type(const std::string& text);
// Input is queued; call pumpUntilIdle() (or let a nested loop run) to deliver it.

// ---- The desktop's clipboard, in its own form (UTF-8, LF line ends)
std::string desktopClipboardText();
void copyOnDesktop(const std::string& utf8);  // another program copies text

// ---- Native windows and pixels
struct HostWindow {
  HWND window = 0;
  std::string title;
  bool visible = false;
  bool minimized = false;
  bool topmost = false;
  bool active = false;
  bool popup = false;      // a popup menu or other frameless window
  POINT surfaceOrigin{};   // screen position of the surface's (0, 0)
  int raised = 0;          // raiseWindow calls
};
// Every native window now, oldest first.
std::vector<HostWindow> hostWindows();
const HostWindow* hostWindow(HWND topLevel);
// The surface a window draws into (its top-level window's); null for a bad window.
const platform::gdi::Surface* surface(HWND window);
// Colour (COLORREF) at client point (x, y) of window; CLR_INVALID outside its surface.
COLORREF pixel(HWND window, int x, int y);
// Writes the top-level window's surface (of window's top-level window) as PNG.
bool savePng(HWND window, const std::string& path);

// ---- Message boxes and beeps
struct ShownMessageBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

// Every message box shown since the last reset, oldest first.
const std::vector<ShownMessageBox>& shownMessageBoxes();
// Queues the answer (IDOK, IDYES, IDNO, ...) for the next message box.
void answerMessageBox(int answer);
// Message boxes that found no scripted answer: each is a test fault (reported on standard error
// and answered with its default button so the test can go on to fail cleanly).
int unansweredMessageBoxes();
// Beeps sounded since the last reset, by type.
const std::vector<UINT>& beeps();
// Forgets everything shown, sounded and scripted (idle actions and faults too).
void resetRecords();

}  // namespace headless
