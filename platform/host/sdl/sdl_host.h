#pragma once
// Inside the SDL host: the native window records and the helpers the event loop shares with the
// window functions.
#include <SDL.h>

#include <atomic>

#include "host/host.h"

namespace platform::host::sdl {

struct NativeWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  const gdi::Surface* surface = nullptr;
  Frame frame = Frame::Caption;
  POINT surfaceOrigin{};  // logical screen
  int expectedX = 0;      // where we last put the SDL window (desktop pixels)
  int expectedY = 0;
  bool minimized = false;
  bool bordersKnown = false;  // placed with the desktop's frame sizes
  bool dirty = false;
  RECT dirtyRect{};
};

bool ensureVideo();
// An SDL_USEREVENT pushed by wake() is in the queue and not yet handled.
extern std::atomic<bool> wakePending;
// The whole-number scale: [display] scale= in system.ini, else 2 from about 168 DPI, else 1.
int scale();
NativeWindow* find(HWND window);
HWND windowOf(Uint32 sdlWindowId);
// The logical surface origin of a window whose client area SDL reports at (x, y).
POINT surfaceOriginOf(const NativeWindow& n, int clientX, int clientY);
// Uploads and shows what changed.
void presentDirty();
void markAllDirty(HWND window);
// Places the SDL window for its surface origin, correcting for the desktop's frame once known.
void placeNative(NativeWindow& n);

// Key tables: SDL key to virtual key (0 when unknown), and the character a key types.
UINT virtualKeyOf(SDL_Keycode key);
unsigned char characterOf(SDL_Keycode key, Uint16 modifiers);

}  // namespace platform::host::sdl
