#pragma once
// The window system's internal state: classes, windows and the handle table, shared by the
// files of platform/user. Not for the program.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/user.h"

namespace platform::gdi {
struct Surface;
}

namespace platform::user {

struct WindowClass {
  std::string name;  // as registered
  WNDCLASS info{};
  std::vector<std::uint8_t> extra;  // class extra bytes
};

struct ScrollState {
  int min = 0;
  int max = 0;
  int pos = 0;
  UINT disabledArrows = ESB_ENABLE_BOTH;
  bool shown = true;
};

struct Window {
  HWND handle = 0;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  HWND parent = 0;  // children only
  HWND owner = 0;   // top-level windows only
  std::vector<HWND> children;  // z-order, top first (creation order)
  RECT rect{};  // outer: a child's in its parent's client coordinates, a top-level's on the screen
  WORD id = 0;
  HINSTANCE instance = 0;
  HMENU menu = 0;  // top-level menu bar
  std::vector<std::uint8_t> extra;
  LONG_PTR userData = 0;
  bool minimized = false;
  bool topmost = false;
  bool destroying = false;
  bool created = false;   // WM_CREATE has returned successfully
  bool needSize = true;   // no WM_SIZE / WM_MOVE sent yet
  bool isPopupMenu = false;

  // Painting: the update region as one box in client coordinates.
  bool hasUpdate = false;
  RECT update{};
  bool eraseNeeded = false;
  bool ncPaintNeeded = false;
  bool invalidatedInPaint = false;

  ScrollState hScroll;
  ScrollState vScroll;

  // Top-level windows: the surface (menu bar + client area) and the part not yet presented.
  std::unique_ptr<gdi::Surface> surface;
  bool hasDirty = false;
  RECT dirty{};
};

// Handle table.
Window* find(HWND handle);  // null for 0 and for handles of windows already gone
Window& get(HWND handle);   // must exist
bool isChild(const Window& w);
HWND topLevelOf(HWND handle);
std::vector<HWND> topLevelWindows();  // z-order, top first
void forgetTopLevel(HWND handle);
void raiseTopLevel(HWND handle);

void resetWindows();
HWND findLocalWindow(const char* className, const char* windowName);
// Applies a new outer rectangle: surface, host, WM_SIZE and WM_MOVE when the client area changed.
void placeWindow(Window& w, RECT rect, bool repaint, const RECT* previousClient = nullptr);
// The non-client area changed (menu bar attached, scroll bar shown); previousClient is
// clientPlacement from before the change.
void frameChanged(Window& w, RECT previousClient);
// The client area on the screen (top-level windows) or in the parent's client area (children).
RECT clientPlacement(const Window& w);
// Hit testing: the top-level window under a screen point; the deepest child of window under a
// client point (skipping disabled ones: their parent is returned; and transparent ones).
HWND topLevelAt(POINT screenPoint);
HWND childAt(HWND window, POINT clientPoint, bool skipDisabled, bool skipTransparent);
HWND hitWindow(POINT screenPoint);

// Class lookup (case-insensitive).
std::shared_ptr<WindowClass> findClass(const char* name);

// Geometry helpers.
RECT clientInsets(const Window& w);  // left, top, right, bottom widths of the non-client area
RECT clientRect(const Window& w);     // client area in the same coordinates as w.rect
POINT clientOriginInSurface(const Window& w);  // where client (0, 0) lies in its surface
POINT windowOriginInSurface(const Window& w);  // where the outer (0, 0) lies in its surface
POINT clientOriginOnScreen(const Window& w);
int menuBarHeight(const Window& w);  // 18 with a menu bar attached, else 0
gdi::Surface* surfaceOf(const Window& w);
// Grows a top-level window's surface to its current size.
void resizeSurface(Window& w);
// Marks part of a top-level window's surface (surface coordinates) for presenting.
void markDirty(Window& top, RECT surfaceRect);
// Hands every top-level window's changed pixels to the host.
void presentAll();

// Painting internals.
void invalidateWindow(Window& w, const RECT* clientRectOrNull, bool erase, bool frameToo);
// The next window that needs painting (parents before children), or 0.
HWND nextWindowToPaint();
// Non-client painting if due, then WM_PAINT; validates a window whose procedure ignored it.
void deliverPaint(HWND window);
// Where a window's client area (or whole window) may draw in its surface: its rectangle clipped
// by every ancestor's client area and the surface.
RECT visibleClientClip(const Window& w);
RECT visibleWindowClip(const Window& w);
// Draws a window's non-client area (border, scroll bars; the menu bar of a top-level window).
void paintNonClient(Window& w);
void paintMenuBar(Window& top);

// Messages.
LRESULT send(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPoint);
// Removes queued messages for a window that is going away.
void dropMessagesFor(HWND window);
void resetQueue();
bool queueEmpty();
bool quitPending();
void setCursorPos(POINT screenPoint);
POINT cursorPos();

// Timers.
// Earliest due time (ms on the platform clock), UINT64_MAX when no timer exists.
std::uint64_t nextTimerDue();
bool takeDueTimer(MSG* message, HWND filter, bool remove);
void killTimersOf(HWND window);
bool timerExists(HWND window, UINT id, TIMERPROC procedure);
void resetTimers();

// Focus and activation.
void windowGoingAway(HWND window);  // focus, capture, activation leave it
void resetFocus();
void setKeyDown(UINT virtualKey, bool down);
void resetKeys();

// Menus.
void destroyMenuTree(HMENU menu);
void resetMenus();
// Starts tracking a top-level window's menu bar: by mouse at an item (index), or by keyboard
// (index -1: the first title, just highlighted; mnemonic non-zero: the title with that letter).
void trackMenuBar(HWND window, int index, bool byMouse, char mnemonic);
int menuBarItemAt(HWND window, POINT surfacePoint);  // -1 when none
void resetAccelerators();

// Standard scroll bars of a window (WS_HSCROLL / WS_VSCROLL).
RECT scrollBarRect(const Window& w, int bar);  // in the window's outer coordinates
void paintScrollBars(Window& w, HDC windowDC);
void trackScrollBar(HWND window, int bar, POINT windowPoint);

// Nested loops.
bool runIdleCheck();  // services, presenting; returns false when the host can't wait any more
// Handles one message as the innermost running loop would (its filter, then translate and
// dispatch), or as the program's step at the outermost level.
void dispatchAtCurrentLevel(MSG& message);
bool currentLoopDone();  // the innermost nested loop is finished (false at the outermost level)

// Defaults shared with DefWindowProc.
LRESULT defaultTextMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
void defaultNcPaint(Window& w);
void setAsyncKeyDown(UINT virtualKey, bool down);
void resetPainting();
void registerMenuClass();

// The window system's metrics (VGA).
constexpr int kCaptionHeight = 20;
constexpr int kMenuHeight = 18;
constexpr int kBorder = 1;
constexpr int kScrollSize = 17;

}  // namespace platform::user
