// Input from the host turned into queued messages: hit testing, capture, double clicks, key
// messages with their lParam bits, activation and the native windows' own events.
#include "user/input.h"

#include <cstdlib>

#include "gdi/surface.h"
#include "kernel/codepage.h"
#include "platform/kernel.h"
#include "user/window_system.h"

namespace platform::user::input {
namespace {

constexpr DWORD kDoubleClickMs = 500;

struct LastClick {
  HWND window = 0;
  UINT message = 0;
  DWORD time = 0;
  POINT pt{};
};
// Holds the last press that could still become the first half of a double click; a zero window
// means none is pending.
LastClick lastClick;

// The top inset includes the menu bar, but surface y 0 is the bar's top, so the bar's height comes
// off again. With rect.top 100, in.top 42 and a bar of 20, surface y 5 is screen y 127.
POINT surfaceToScreen(const Window& top, POINT p) {
  RECT in = clientInsets(top);
  return POINT{top.rect.left + in.left + p.x, top.rect.top + in.top - menuBarHeight(top) + p.y};
}

// A key that is down sets the top bit of the state, which makes the returned SHORT negative.
WPARAM mouseKeys() {
  WPARAM keys = 0;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  if (GetAsyncKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetAsyncKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  return keys;
}

// Keeping the low 16 bits preserves negative coordinates: x -5 becomes 0xFFFB, which reads back as
// -5 when taken as a signed short.
LPARAM packPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// Posts a mouse message (client form; offset from WM_MOUSEMOVE) to whatever is under the point
// or holds the capture, or its non-client form when the point is on a frame part.
void postMouse(POINT screen, UINT clientMessage) {
  setCursorPos(screen);
  // A capture holder skips the hit test: hit stays HTCLIENT, so it gets client messages even for
  // points outside it.
  HWND target = GetCapture();
  int hit = HTCLIENT;
  if (!target) {
    target = hitWindow(screen);
    if (!target) {
      // Off every window: a nested loop (an open menu) still wants to hear of it.
      postInput(0, clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(HTNOWHERE), packPoint(screen), screen);
      return;
    }
    Window& w = get(target);
    if (w.style & WS_DISABLED) return;
    // The cast to short restores the sign of negative hit codes such as HTTRANSPARENT (-1).
    hit = static_cast<int>(static_cast<short>(send(w, WM_NCHITTEST, 0, packPoint(screen))));
    // The window procedure has just run and may have destroyed the window, so the handle is looked
    // up again and w is not used past here.
    if (!find(target)) return;
  }
  if (hit == HTCLIENT || hit == HTTRANSPARENT || hit == HTNOWHERE) {
    POINT client = screen;
    ScreenToClient(target, &client);
    postInput(target, clientMessage, mouseKeys(), packPoint(client), screen);
  } else {
    // Client and non-client mouse messages run in the same order: WM_LBUTTONDOWN 0x201 - 0x200 +
    // 0xA0 gives 0xA1, WM_NCLBUTTONDOWN. Here the point stays in screen coordinates.
    postInput(target, clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), packPoint(screen), screen);
  }
}

// A click on a window that a modal dialog disables brings that dialog forward instead.
HWND enabledPopupOf(HWND top) {
  for (HWND other : topLevelWindows()) {
    Window& o = get(other);
    if (o.owner == top && (o.style & WS_VISIBLE) && !(o.style & WS_DISABLED) && !o.isPopupMenu) return other;
  }
  return 0;
}

}  // namespace

// The window only serves to convert the point; postMouse picks the receiver, which may be another
// window.
void mouseMove(HWND topLevel, POINT surfacePoint) {
  Window* top = find(topLevel);
  if (!top) return;
  postMouse(surfaceToScreen(*top, surfacePoint), WM_MOUSEMOVE);
}

void mouseButton(HWND topLevel, POINT surfacePoint, Button button, bool down) {
  Window* top = find(topLevel);
  if (!top) return;
  UINT vk = button == Left ? VK_LBUTTON : button == Right ? VK_RBUTTON : VK_MBUTTON;
  // Recorded before anything is posted, so mouseKeys() already counts this button on a press and
  // no longer on its release.
  setAsyncKeyDown(vk, down);
  POINT screen = surfaceToScreen(*top, surfacePoint);
  UINT base = button == Left ? WM_LBUTTONDOWN : button == Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  // For each button the messages run down, up, double click (0x201, 0x202, 0x203 for the left),
  // hence base + 1 here and base + 2 below.
  if (!down) {
    postMouse(screen, base + 1);
    return;
  }
  // Popup menus never take activation from a click, and under capture the press belongs to the
  // holder.
  if (!top->isPopupMenu && !GetCapture()) {
    if (top->style & WS_DISABLED) {
      if (HWND popup = enabledPopupOf(topLevel)) SetActiveWindow(popup);
      MessageBeep(0);
      return;
    }
    if (GetActiveWindow() != topLevel) SetActiveWindow(topLevel);
  }
  // Double clicks for classes that ask for them.
  HWND target = GetCapture() ? GetCapture() : hitWindow(screen);
  UINT message = base;
  DWORD now = GetTickCount();
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x50 is 336 ms,
  // still within the limit.
  if (target && lastClick.window == target && lastClick.message == base && now - lastClick.time <= kDoubleClickMs &&
      std::abs(screen.x - lastClick.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
      std::abs(screen.y - lastClick.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) {
    Window* t = find(target);
    if (t && (t->windowClass->info.style & CS_DBLCLKS)) message = base + 2;
    // Forgetting the pair makes a quick third press count as a first click, not as another double
    // click.
    lastClick = LastClick{};
  } else {
    lastClick = LastClick{target, base, now, screen};
  }
  postMouse(screen, message);
}

void mouseWheel(HWND topLevel, POINT surfacePoint, int delta) {
  Window* top = find(topLevel);
  if (!top) return;
  POINT screen = surfaceToScreen(*top, surfacePoint);
  // The wheel follows the keyboard focus, wherever the pointer is; the window under the point is
  // only the fallback.
  HWND target = GetFocus() ? GetFocus() : hitWindow(screen);
  if (!target) return;
  postInput(target, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<short>(delta)), MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)), screen);
}

void key(UINT virtualKey, bool down, bool repeat, unsigned char character) {
  setAsyncKeyDown(virtualKey, down);
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  if (!target) return;
  // When Alt itself goes up its state is already cleared, so the second test keeps that release a
  // system key.
  bool alt = GetAsyncKeyState(VK_MENU) < 0 || (virtualKey == VK_MENU && !down);
  bool control = GetAsyncKeyState(VK_CONTROL) < 0;
  // Ctrl+Alt together counts as ordinary typing, while F10 is a system key even without Alt.
  bool system = (alt && !control) || virtualKey == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Bit 0 is a repeat count of 1, bit 29 Alt, bit 30 "was down before" and bit 31 "going up".
  // Releasing 'a' (0x61) without Alt gives 0xC0610001.
  DWORD bits = 1u | (static_cast<DWORD>(character) << 16);
  if (alt) bits |= 1u << 29;
  if (repeat || !down) bits |= 1u << 30;
  if (!down) bits |= 1u << 31;
  postInput(target, message, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(bits), cursorPos());
}

void text(const std::string& utf8) {
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  if (!target) return;
  // Each byte of the converted text is its own message: 'A' arrives with lParam 0x00410001.
  for (char c : platform::codepage::fromUtf8(utf8)) {
    auto ch = static_cast<unsigned char>(c);
    if (ch < 0x20 || ch == 0x7F) continue;  // control keys arrive as key-downs
    postInput(target, WM_CHAR, static_cast<WPARAM>(ch), static_cast<LPARAM>(1u | (static_cast<DWORD>(ch) << 16)), cursorPos());
  }
}

// Only the key state changes; no key-up message is posted for a modifier found released.
void syncModifiers(bool shift, bool control, bool alt) {
  setAsyncKeyDown(VK_SHIFT, shift);
  setAsyncKeyDown(VK_CONTROL, control);
  setAsyncKeyDown(VK_MENU, alt);
}

void activated(HWND topLevel, bool active) {
  Window* top = find(topLevel);
  if (!top || top->isPopupMenu) return;
  if (active) {
    if (top->style & WS_DISABLED) {
      if (HWND popup = enabledPopupOf(topLevel)) SetActiveWindow(popup);
      return;
    }
    // The test skips a window that is already active, for instance because mouseButton activated
    // it first. Likewise, below, losing activation matters only for the window still active, so a
    // late report cannot clear its successor.
    if (GetActiveWindow() != topLevel) SetActiveWindow(topLevel);
  } else if (GetActiveWindow() == topLevel) {
    // Another program took over: open menus and drags end, as they did.
    ReleaseCapture();
    PostMessage(topLevel, WM_CANCELMODE, 0, 0);
    SetActiveWindow(0);
  }
}

// The inverse of surfaceToScreen's offset: with insets 4 and 42 and a bar of 20, surface origin
// (50, 60) puts the window's corner at (46, 38). The size is kept.
void moved(HWND topLevel, POINT surfaceOrigin) {
  Window* top = find(topLevel);
  if (!top) return;
  RECT in = clientInsets(*top);
  int left = surfaceOrigin.x - in.left;
  int topEdge = surfaceOrigin.y - (in.top - menuBarHeight(*top));
  if (left == top->rect.left && topEdge == top->rect.top) return;
  RECT r{left, topEdge, left + (top->rect.right - top->rect.left), topEdge + (top->rect.bottom - top->rect.top)};
  placeWindow(*top, r, false);
}

void minimized(HWND topLevel, bool isMinimized) {
  Window* top = find(topLevel);
  // A report that matches the recorded state ends here, so ShowWindow runs only on a real change.
  if (!top || top->minimized == isMinimized) return;
  ShowWindow(topLevel, isMinimized ? SW_SHOWMINNOACTIVE : SW_RESTORE);
}

void closeRequested(HWND topLevel) {
  // Posted, so the window procedure handles it from the message loop and not inside the host's
  // call.
  if (find(topLevel)) PostMessage(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void exposed(HWND topLevel) {
  Window* top = find(topLevel);
  if (!top || !top->surface) return;
  // The rectangle covers the whole surface, menu bar included.
  markDirty(*top, RECT{0, 0, top->surface->width, top->surface->height});
}

}  // namespace platform::user::input
