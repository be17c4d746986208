// Keyboard focus, the active window, mouse capture and the key state tables.
#include <array>

#include "host/host.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

// Keeps the focus, active and capture windows and the key tables for the whole window system.
// SetFocus first activates the window's top-level parent through SetActiveWindow, and both send
// messages whose handlers may move the focus, change the active window or destroy either one. For
// that reason the new handle is stored before anything is sent, and the state is tested again
// before the next message goes out.
HWND focus = 0;
HWND active = 0;
HWND capture = 0;
std::array<bool, 256> keyDown{};     // as of the input messages retrieved so far
std::array<bool, 256> keyToggled{};
std::array<bool, 256> asyncDown{};   // as the host sees it now

}  // namespace

void setKeyDown(UINT virtualKey, bool down) {
  if (virtualKey > 0xFF) return;
  // The toggle flips only on the change from up to down, so the repeats of a held key leave it
  // alone.
  if (down && !keyDown[virtualKey]) keyToggled[virtualKey] = !keyToggled[virtualKey];
  keyDown[virtualKey] = down;
  // The generic modifier keys follow their left/right forms in the host; keep them simple here.
}

void setAsyncKeyDown(UINT virtualKey, bool down) {
  if (virtualKey <= 0xFF) asyncDown[virtualKey] = down;
}

void resetKeys() {
  keyDown.fill(false);
  keyToggled.fill(false);
  asyncDown.fill(false);
}

// Has to run while the window can still be looked up, because IsChild and the search for its owner
// depend on it. No WM_KILLFOCUS is sent.
void windowGoingAway(HWND window) {
  if (capture && (capture == window || IsChild(window, capture))) capture = 0;
  if (focus && (focus == window || IsChild(window, focus))) focus = 0;
  if (active == window) {
    // Cleared first, so that SetActiveWindow below sends no deactivation to the dying window.
    active = 0;
    // Hand activation on to the owner, or the next visible top-level window.
    Window* w = find(window);
    HWND next = 0;
    if (w && w->owner && IsWindow(w->owner) && IsWindowVisible(w->owner)) next = w->owner;
    for (HWND top : topLevelWindows()) {
      if (next) break;
      Window& t = get(top);
      if (top != window && !t.destroying && !t.isPopupMenu && (t.style & WS_VISIBLE) && !t.minimized) next = top;
    }
    if (next) SetActiveWindow(next);
  }
}

void resetFocus() {
  focus = active = capture = 0;
  resetKeys();
}

}  // namespace platform::user

using namespace platform::user;

HWND SetFocus(HWND window) {
  HWND old = focus;
  if (window == old) return old;
  Window* w = find(window);
  // A refusal returns 0, which is also the result when no window had the focus before.
  if (window && (!w || w->destroying || (w->style & WS_DISABLED))) return 0;
  if (window) {
    HWND top = topLevelOf(window);
    // A popup menu can take the focus without taking activation from the active window.
    if (top != active && !get(top).isPopupMenu) {
      SetActiveWindow(top);
      // Activation may have moved the focus itself (DefWindowProc's WM_ACTIVATE).
      old = focus;
      if (focus == window) return old;
      if (!IsWindow(window)) return 0;
    }
  }
  focus = window;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, window, 0);
  // Skipped when the WM_KILLFOCUS handler has already moved the focus elsewhere.
  if (focus == window && window && IsWindow(window)) SendMessage(window, WM_SETFOCUS, old, 0);
  return old;
}

HWND GetFocus() { return focus; }

// Accepts top-level windows only; 0 leaves no window active.
HWND SetActiveWindow(HWND window) {
  HWND old = active;
  if (window == old) return old;
  Window* w = find(window);
  if (window && (!w || w->parent || w->destroying)) return 0;
  active = window;
  if (old && IsWindow(old)) {
    bool oldMinimized = IsIconic(old) != FALSE;
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(window, oldMinimized ? 1 : 0));
    // Takes the focus from the old window's tree, unless its WM_ACTIVATE handler has moved the
    // focus or changed the active window.
    if (focus && topLevelOf(focus) == old && active == window) {
      HWND leaving = focus;
      focus = 0;
      if (IsWindow(leaving)) SendMessage(leaving, WM_KILLFOCUS, 0, 0);
    }
  }
  if (window && active == window && IsWindow(window)) {
    raiseTopLevel(window);
    platform::host::raiseWindow(window);
    SendMessage(window, WM_NCACTIVATE, TRUE, 0);
    SendMessage(window, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old, IsIconic(window) ? 1 : 0));
  }
  return old;
}

HWND GetActiveWindow() { return active; }

HWND SetCapture(HWND window) {
  HWND old = capture;
  // An unknown handle, or 0, ends the capture.
  capture = find(window) ? window : 0;
  return old;
}

void ReleaseCapture() { capture = 0; }

HWND GetCapture() { return capture; }

short GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 0xFF) return 0;
  short state = keyToggled[static_cast<std::size_t>(virtualKey)] ? 1 : 0;
  // The top bit marks a key held down, which makes the result negative; bit 0 is the toggle.
  if (keyDown[static_cast<std::size_t>(virtualKey)]) state = static_cast<short>(state | static_cast<short>(0x8000));
  return state;
}

short GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 0xFF) return 0;
  return asyncDown[static_cast<std::size_t>(virtualKey)] ? static_cast<short>(0x8000) : 0;
}
