#pragma once
// Inside the SDL host: the native window records and the helpers the event loop shares with the
// window functions.
#include <SDL.h>

#include <atomic>
#include <memory>

#include "host/host.h"

namespace platform::host::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;

struct NativeWindow {
  WindowHandle window;
  const gdi::Surface* surface = nullptr;
  Frame frame = Frame::Caption;
  POINT surfaceOrigin{};  // logical screen
  int expectedX = 0;      // where we last put the SDL window's client area (desktop pixels)
  int expectedY = 0;
  bool shown = false;     // mapped at least once: the desktop has placed it
  bool minimized = false;
  bool dirty = false;
  RECT dirtyRect{};
};

// Starts SDL's video on a real display (the offscreen and dummy drivers only when SDL_VIDEODRIVER
// asks for them), with the desktop's screensaver left alone and no GL. False when there is none.
bool ensureVideo();
// An SDL_USEREVENT pushed by wake() is in the queue and not yet handled.
extern std::atomic<bool> wakePending;
// The whole-number scale, fixed at the first call: see desktop_scale.h.
int scale();
NativeWindow* find(HWND window);
HWND windowOf(Uint32 sdlWindowId);
// The logical surface origin of a window whose client area SDL reports at (x, y).
POINT surfaceOriginOf(const NativeWindow& n, int clientX, int clientY);
// Copies what changed into the windows' SDL surfaces and shows it.
void presentDirty();
void markAllDirty(HWND window);
// Places the SDL window for its surface origin.
void placeNative(NativeWindow& n);

// Key tables: SDL key to virtual key (0 when unknown), and the character a key types when it
// types one without the text-input events (control characters, and letters with Ctrl or Alt).
UINT virtualKeyOf(SDL_Keycode key);
unsigned char characterOf(SDL_Keycode key, Uint16 modifiers);

}  // namespace platform::host::sdl
