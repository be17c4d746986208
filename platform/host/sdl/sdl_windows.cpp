// The SDL host's native windows: one SDL window per top-level window, showing its surface scaled
// by a whole factor through SDL's window surface (no renderer, so no GL library is ever loaded),
// placed so that an outer position means what it did on the 640 x 480 screen of the era (the
// desktop's frame takes the place of our caption and border).
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "gdi/surface.h"
#include "host/host.h"
#include "kernel/diagnostics.h"
#include "sdl_host.h"
#include "sdl_window_hints.h"
#include "user/input.h"

namespace platform::host::sdl {
namespace {

std::map<HWND, NativeWindow> windows;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Where our outer rectangle's top-left lies relative to the surface, by frame kind.
POINT frameOffset(Frame frame) {
  switch (frame) {
    case Frame::Caption: return POINT{1, 21};
    case Frame::Border: return POINT{1, 1};
    default: return POINT{0, 0};
  }
}

// The desktop's frame around the client area, once the window manager has said (else 0).
POINT bordersOf(const NativeWindow& n) {
  int top = 0;
  int left = 0;
  if (n.frame == Frame::None || SDL_GetWindowBordersSize(n.window.get(), &top, &left, nullptr, nullptr) != 0) return POINT{0, 0};
  return POINT{left, top};
}

// The outer corner in desktop pixels: where the desktop's frame goes.
POINT outerCorner(const NativeWindow& n) {
  int s = scale();
  POINT offset = frameOffset(n.frame);
  return POINT{(n.surfaceOrigin.x - offset.x) * s, (n.surfaceOrigin.y - offset.y) * s};
}

// A window is within reach while the middle of its top edge lies on a display.
bool onSomeDisplay(SDL_Rect outer) {
  SDL_Point grip{outer.x + outer.w / 2, outer.y};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&grip, &bounds)) return true;
  }
  return SDL_GetNumVideoDisplays() <= 0;
}

// A saved position that lies off every display (a screen since removed, a frame dragged past the
// top) comes back onto the first display, and the window system hears of the move.
void bringOnScreen(HWND hwnd, NativeWindow& n) {
  int s = scale();
  POINT outer = outerCorner(n);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(n.window.get(), &width, &height);
  if (onSomeDisplay(SDL_Rect{outer.x, outer.y, width, height})) return;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0) return;
  int x = std::clamp(outer.x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - width));
  int y = std::clamp(outer.y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - height));
  POINT offset = frameOffset(n.frame);
  n.surfaceOrigin = POINT{x / s + offset.x, y / s + offset.y};
  platform::user::input::moved(hwnd, n.surfaceOrigin);
}

SurfaceHandle wrap(const gdi::Surface& surface) {
  // The blit only reads from it.
  void* pixels = const_cast<std::uint32_t*>(surface.pixels.data());
  return SurfaceHandle(SDL_CreateRGBSurfaceWithFormatFrom(pixels, surface.width, surface.height, 32, surface.width * 4,
                                                          SDL_PIXELFORMAT_RGB888));
}

void presentOne(NativeWindow& n) {
  n.dirty = false;
  if (!n.surface || n.surface->width <= 0 || n.surface->height <= 0) return;
  SDL_Surface* target = SDL_GetWindowSurface(n.window.get());
  SurfaceHandle source = wrap(*n.surface);
  if (!target || !source) return;
  RECT d = n.dirtyRect;
  d.left = std::max(0, d.left);
  d.top = std::max(0, d.top);
  d.right = std::min(n.surface->width, d.right);
  d.bottom = std::min(n.surface->height, d.bottom);
  if (d.right <= d.left || d.bottom <= d.top) return;
  int s = scale();
  SDL_Rect from{d.left, d.top, d.right - d.left, d.bottom - d.top};
  SDL_Rect to{from.x * s, from.y * s, from.w * s, from.h * s};
  int failed = s == 1 ? SDL_BlitSurface(source.get(), &from, target, &to) : SDL_BlitScaled(source.get(), &from, target, &to);
  if (failed == 0) SDL_UpdateWindowSurfaceRects(n.window.get(), &to, 1);
}

}  // namespace

void placeNative(NativeWindow& n) {
  // SDL positions the client area and subtracts the frame it knows of, so asking for the outer
  // corner plus the frame puts the frame's corner there; before the first mapping the frame is
  // unknown (0) and the window manager puts the frame's corner where we ask.
  POINT outer = outerCorner(n);
  POINT borders = bordersOf(n);
  n.expectedX = outer.x + borders.x;
  n.expectedY = outer.y + borders.y;
  SDL_SetWindowPosition(n.window.get(), n.expectedX, n.expectedY);
}

NativeWindow* find(HWND window) {
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : &it->second;
}

HWND windowOf(Uint32 sdlWindowId) {
  for (auto& [hwnd, n] : windows) {
    if (n.window && SDL_GetWindowID(n.window.get()) == sdlWindowId) return hwnd;
  }
  return 0;
}

POINT surfaceOriginOf(const NativeWindow& n, int clientX, int clientY) {
  int s = scale();
  POINT borders = bordersOf(n);
  POINT offset = frameOffset(n.frame);
  // Back from the client area to the frame's corner, then to the logical screen and our surface.
  return POINT{(clientX - borders.x) / s + offset.x, (clientY - borders.y) / s + offset.y};
}

void presentDirty() {
  for (auto& [hwnd, n] : windows) {
    if (n.dirty && n.shown && !n.minimized) presentOne(n);
  }
}

void markAllDirty(HWND window) {
  if (NativeWindow* n = find(window); n && n->surface) {
    n->dirty = true;
    n->dirtyRect = RECT{0, 0, n->surface->width, n->surface->height};
  }
}

std::atomic<bool> wakePending{false};

}  // namespace platform::host::sdl

namespace platform::host {

using namespace sdl;

bool openDisplay() { return ensureVideo(); }

void createWindow(const WindowSpec& spec) {
  if (!ensureVideo()) return;
  NativeWindow n;
  n.frame = spec.frame;
  n.surface = spec.surface;
  n.surfaceOrigin = spec.surfaceOrigin;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  NativeWindow* owner = spec.owner ? find(spec.owner) : nullptr;
  bool popup = spec.frame == Frame::None;
  bool dialog = !popup && owner;
  if (popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
  if (dialog) flags |= SDL_WINDOW_SKIP_TASKBAR;
  if (spec.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  int s = scale();
  int w = std::max(1, spec.surface ? spec.surface->width : 1) * s;
  int h = std::max(1, spec.surface ? spec.surface->height : 1) * s;
  // A dialog is typed as one for the window manager: no maximise button, no taskbar entry.
  SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "");
  n.window.reset(SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags));
  SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "");
  if (!n.window) {
    platform::report("sdl host: cannot create a window: %s", SDL_GetError());
    return;
  }
  if (dialog) {
    SDL_SetWindowModalFor(n.window.get(), owner->window.get());
    offerMoveAndCloseOnly(n.window.get());
  }
  NativeWindow& stored = windows[spec.window] = std::move(n);
  markAllDirty(spec.window);
  placeNative(stored);
}

void destroyWindow(HWND window) { windows.erase(window); }

void showWindow(HWND window, Show state, bool activate) {
  NativeWindow* n = find(window);
  if (!n) return;
  switch (state) {
    case Show::Hide:
      SDL_HideWindow(n->window.get());
      return;
    case Show::Minimized:
      SDL_ShowWindow(n->window.get());
      SDL_MinimizeWindow(n->window.get());
      n->shown = true;
      n->minimized = true;
      return;
    case Show::Normal:
      if (!n->shown) bringOnScreen(window, *n);
      SDL_ShowWindow(n->window.get());
      if (n->minimized) SDL_RestoreWindow(n->window.get());
      n->minimized = false;
      // The desktop keeps a window where it was across minimise and restore; place it only
      // the first time, when it learns the frame.
      if (!n->shown) placeNative(*n);
      n->shown = true;
      if (activate) SDL_RaiseWindow(n->window.get());
      markAllDirty(window);
      return;
  }
}

void moveWindow(HWND window, POINT surfaceOrigin) {
  NativeWindow* n = find(window);
  if (!n) return;
  if (n->surfaceOrigin.x == surfaceOrigin.x && n->surfaceOrigin.y == surfaceOrigin.y) return;
  n->surfaceOrigin = surfaceOrigin;
  placeNative(*n);
}

void resizeWindow(HWND window) {
  NativeWindow* n = find(window);
  if (!n || !n->surface) return;
  int s = scale();
  SDL_SetWindowSize(n->window.get(), std::max(1, n->surface->width) * s, std::max(1, n->surface->height) * s);
  markAllDirty(window);
}

void setTitle(HWND window, const std::string& title) {
  if (NativeWindow* n = find(window)) SDL_SetWindowTitle(n->window.get(), title.c_str());
}

void setTopmost(HWND window, bool topmost) {
  if (NativeWindow* n = find(window)) SDL_SetWindowAlwaysOnTop(n->window.get(), topmost ? SDL_TRUE : SDL_FALSE);
}

void raiseWindow(HWND window) {
  if (NativeWindow* n = find(window)) SDL_RaiseWindow(n->window.get());
}

void present(HWND window, RECT dirty) {
  NativeWindow* n = find(window);
  if (!n) return;
  if (n->dirty) {
    n->dirtyRect = RECT{std::min(n->dirtyRect.left, dirty.left), std::min(n->dirtyRect.top, dirty.top),
                        std::max(n->dirtyRect.right, dirty.right), std::max(n->dirtyRect.bottom, dirty.bottom)};
  } else {
    n->dirtyRect = dirty;
  }
  n->dirty = true;
}

// Called from the signal waker's thread too: SDL_PushEvent may be, and one pending wake-up is
// enough however often it is asked for.
void wake() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0 || sdl::wakePending.exchange(true)) return;
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  if (SDL_PushEvent(&e) != 1) sdl::wakePending = false;
}

// A message from another thread must end SDL_WaitEventTimeout; wake() is safe from any thread.
void wakeFromOtherThread() { wake(); }

}  // namespace platform::host
