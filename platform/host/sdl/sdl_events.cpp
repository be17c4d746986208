// The SDL host's wait: present what changed, then sleep in SDL_WaitEventTimeout until input
// arrives or the next timer or service task is due, and hand the events to the window system.
#include <SDL.h>

#include <algorithm>

#include "platform/kernel.h"
#include "platform/user.h"
#include "sdl_host.h"
#include "platform/session_end.h"
#include "user/input.h"
#include "user/window_system.h"

namespace platform::host::sdl {
namespace {

namespace input = platform::user::input;

POINT logical(int x, int y) {
  int s = scale();
  // Floor division keeps points left of or above the window negative.
  auto down = [s](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
  return POINT{down(x), down(y)};
}

// Moves the desktop makes while a window is hidden or minimised (an iconified window parked
// off screen, a frame being learnt) are not the user's.
bool userCanMove(const NativeWindow& n) {
  Uint32 flags = SDL_GetWindowFlags(n.window.get());
  return n.shown && !n.minimized && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void onWindowEvent(const SDL_WindowEvent& e) {
  HWND hwnd = windowOf(e.windowID);
  NativeWindow* n = find(hwnd);
  if (!n) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_MOVED:
      if (!userCanMove(*n) || (e.data1 == n->expectedX && e.data2 == n->expectedY)) break;
      input::moved(hwnd, surfaceOriginOf(*n, e.data1, e.data2));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      n->minimized = true;
      input::minimized(hwnd, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (n->minimized) {
        n->minimized = false;
        input::minimized(hwnd, false);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      input::activated(hwnd, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input::activated(hwnd, false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      input::closeRequested(hwnd);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:  // a new window surface, empty until drawn again
      input::exposed(hwnd);
      markAllDirty(hwnd);
      break;
    default:
      break;
  }
}

void onKey(const SDL_KeyboardEvent& e) {
  UINT vk = virtualKeyOf(e.keysym.sym);
  if (!vk) return;
  Uint16 mods = e.keysym.mod;
  bool down = e.type == SDL_KEYDOWN;
  unsigned char ch = down ? characterOf(e.keysym.sym, mods) : 0;
  // Right Alt is AltGr on most layouts: a shift for typing, not the menu key.
  input::syncModifiers((mods & KMOD_SHIFT) != 0 || vk == VK_SHIFT, (mods & KMOD_CTRL) != 0 || vk == VK_CONTROL,
                       (mods & KMOD_LALT) != 0 || vk == VK_MENU);
  input::key(vk, down, e.repeat != 0, ch);
}

void onText(const SDL_TextInputEvent& e) {
  // With Ctrl or Alt held a key is a shortcut or a mnemonic, which its key-down carries.
  if (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) return;
  input::text(e.text);
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      onWindowEvent(e.window);
      break;
    case SDL_MOUSEMOTION:
      if (HWND hwnd = windowOf(e.motion.windowID)) input::mouseMove(hwnd, logical(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      HWND hwnd = windowOf(e.button.windowID);
      if (!hwnd) break;
      input::Button b = e.button.button == SDL_BUTTON_RIGHT    ? input::Right
                        : e.button.button == SDL_BUTTON_MIDDLE ? input::Middle
                                                               : input::Left;
      input::mouseButton(hwnd, logical(e.button.x, e.button.y), b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      HWND hwnd = windowOf(e.wheel.windowID);
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      if (hwnd) input::mouseWheel(hwnd, logical(x, y), e.wheel.y * 120);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      onKey(e.key);
      break;
    case SDL_TEXTINPUT:
      onText(e.text);
      break;
    case SDL_QUIT:
      // The desktop asks the program to end: as a signal would, whatever dialog is up.
      platform::user::requestEnd();
      break;
    case SDL_USEREVENT:
      wakePending = false;
      break;
    default:
      break;
  }
}

}  // namespace

}  // namespace platform::host::sdl

namespace platform::host {

bool waitForEvents(std::uint64_t deadlineMs) {
  using namespace sdl;
  if (!ensureVideo()) return false;
  presentDirty();
  int timeout = -1;
  if (deadlineMs != UINT64_MAX) {
    std::uint64_t now = platform::clock::nowMs();
    timeout = deadlineMs > now ? static_cast<int>(std::min<std::uint64_t>(deadlineMs - now, 60000)) : 0;
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeout)) {
    handle(e);
    while (SDL_PollEvent(&e)) handle(e);
  }
  presentDirty();
  return true;
}

void pollEvents() {
  using namespace sdl;
  if (!ensureVideo()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

}  // namespace platform::host
