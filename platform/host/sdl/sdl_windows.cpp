// The SDL host's native windows: one SDL window and renderer per top-level window, showing its
// surface scaled by a whole factor, placed so that an outer position means what it did on the
// 640 x 480 screen of the era (the desktop's frame takes the place of our caption and border).
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <string>

#include "gdi/surface.h"
#include "host/host.h"
#include "host/sdl_audio/sdl_audio.h"
#include "platform/kernel.h"
#include "sdl_host.h"

namespace platform::host::sdl {
namespace {

std::map<HWND, NativeWindow> windows;
int scaleFactor = 0;

// Windows-1252 text as UTF-8 (Latin-1 for the upper half is near enough for titles).
std::string toUtf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Where our outer rectangle's top-left lies relative to the surface, by frame kind.
POINT frameOffset(Frame frame) {
  switch (frame) {
    case Frame::Caption: return POINT{1, 21};
    case Frame::Border: return POINT{1, 1};
    default: return POINT{0, 0};
  }
}

}  // namespace

void placeNative(NativeWindow& n) {
  // The desktop puts the frame's corner where we ask (north-west gravity) and reports the client
  // area's corner back, so the request is the outer corner and the frame sizes only serve to
  // recognise our own moves among the events.
  int s = scale();
  POINT offset = frameOffset(n.frame);
  int outerX = (n.surfaceOrigin.x - offset.x) * s;
  int outerY = (n.surfaceOrigin.y - offset.y) * s;
  int top = 0;
  int left = 0;
  if (n.frame == Frame::None) {
    n.bordersKnown = true;
  } else if (SDL_GetWindowBordersSize(n.window, &top, &left, nullptr, nullptr) == 0) {
    n.bordersKnown = true;
  } else {
    top = left = 0;  // not framed yet
  }
  n.expectedX = outerX + left;
  n.expectedY = outerY + top;
  SDL_SetWindowPosition(n.window, outerX, outerY);
}

namespace {

void makeTexture(NativeWindow& n) {
  if (n.texture) SDL_DestroyTexture(n.texture);
  n.texture = nullptr;
  n.textureWidth = n.surface ? n.surface->width : 0;
  n.textureHeight = n.surface ? n.surface->height : 0;
  if (n.textureWidth > 0 && n.textureHeight > 0) {
    n.texture = SDL_CreateTexture(n.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, n.textureWidth,
                                  n.textureHeight);
  }
  n.dirty = true;
  n.dirtyRect = RECT{0, 0, n.textureWidth, n.textureHeight};
}

}  // namespace

bool ensureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window system takes the ending signals itself (platform::user::endOnSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl host: no display: %s\n", SDL_GetError());
    return false;
  }
  SDL_StopTextInput();  // characters come from key-downs, as TranslateMessage expects
  // A program with real windows hears its CD audio: drives opened from now on play through SDL.
  sdl_audio::install();
  return true;
}

int scale() {
  if (scaleFactor) return scaleFactor;
  int configured = static_cast<int>(GetPrivateProfileInt("display", "scale", 0, "system.ini"));
  if (configured >= 1 && configured <= 8) {
    scaleFactor = configured;
  } else {
    float dpi = 96.0f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 96.0f;
    scaleFactor = dpi >= 168.0f ? 2 : 1;
  }
  return scaleFactor;
}

NativeWindow* find(HWND window) {
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : &it->second;
}

HWND windowOf(Uint32 sdlWindowId) {
  for (auto& [hwnd, n] : windows) {
    if (n.window && SDL_GetWindowID(n.window) == sdlWindowId) return hwnd;
  }
  return 0;
}

POINT surfaceOriginOf(const NativeWindow& n, int clientX, int clientY) {
  int s = scale();
  if (n.frame == Frame::None) return POINT{clientX / s, clientY / s};
  int top = 0;
  int left = 0;
  if (n.frame != Frame::None && SDL_GetWindowBordersSize(n.window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  POINT offset = frameOffset(n.frame);
  // Back from the desktop to the logical screen, then from the outer corner to the surface.
  return POINT{(clientX - left) / s + offset.x, (clientY - top) / s + offset.y};
}

void presentDirty() {
  for (auto& [hwnd, n] : windows) {
    if (!n.dirty || !n.renderer || !n.surface) continue;
    n.dirty = false;
    if (n.surface->width != n.textureWidth || n.surface->height != n.textureHeight) makeTexture(n);
    if (!n.texture) continue;
    RECT d = n.dirtyRect;
    d.left = std::max(0, d.left);
    d.top = std::max(0, d.top);
    d.right = std::min(n.textureWidth, d.right);
    d.bottom = std::min(n.textureHeight, d.bottom);
    if (d.right > d.left && d.bottom > d.top) {
      SDL_Rect r{d.left, d.top, d.right - d.left, d.bottom - d.top};
      const std::uint32_t* first = n.surface->row(d.top) + d.left;
      SDL_UpdateTexture(n.texture, &r, first, n.surface->width * 4);
    }
    SDL_RenderClear(n.renderer);
    SDL_RenderCopy(n.renderer, n.texture, nullptr, nullptr);
    SDL_RenderPresent(n.renderer);
  }
}

void markAllDirty(HWND window) {
  if (NativeWindow* n = find(window)) {
    n->dirty = true;
    n->dirtyRect = RECT{0, 0, n->textureWidth, n->textureHeight};
  }
}

std::atomic<bool> wakePending{false};

}  // namespace platform::host::sdl

namespace platform::host {

using namespace sdl;

void createWindow(const WindowSpec& spec) {
  if (!ensureVideo()) return;
  NativeWindow n;
  n.frame = spec.frame;
  n.surface = spec.surface;
  n.surfaceOrigin = spec.surfaceOrigin;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (spec.frame == Frame::None) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
  if (spec.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  int s = scale();
  int w = std::max(1, spec.surface ? spec.surface->width : 1) * s;
  int h = std::max(1, spec.surface ? spec.surface->height : 1) * s;
  n.window = SDL_CreateWindow(toUtf8(spec.title).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
  if (!n.window) {
    std::fprintf(stderr, "sdl host: cannot create a window: %s\n", SDL_GetError());
    return;
  }
  n.renderer = SDL_CreateRenderer(n.window, -1, 0);
  if (!n.renderer) n.renderer = SDL_CreateRenderer(n.window, -1, SDL_RENDERER_SOFTWARE);
  if (n.renderer) {
    SDL_RenderSetLogicalSize(n.renderer, std::max(1, w / s), std::max(1, h / s));
    SDL_RenderSetIntegerScale(n.renderer, SDL_TRUE);
  }
  auto& stored = windows[spec.window] = n;
  makeTexture(stored);
  placeNative(stored);
}

void destroyWindow(HWND window) {
  NativeWindow* n = find(window);
  if (!n) return;
  if (n->texture) SDL_DestroyTexture(n->texture);
  if (n->renderer) SDL_DestroyRenderer(n->renderer);
  if (n->window) SDL_DestroyWindow(n->window);
  windows.erase(window);
}

void showWindow(HWND window, Show state, bool activate) {
  NativeWindow* n = find(window);
  if (!n) return;
  switch (state) {
    case Show::Hide:
      SDL_HideWindow(n->window);
      return;
    case Show::Minimized:
      SDL_ShowWindow(n->window);
      SDL_MinimizeWindow(n->window);
      n->minimized = true;
      return;
    case Show::Normal:
      SDL_ShowWindow(n->window);
      if (n->minimized) SDL_RestoreWindow(n->window);
      n->minimized = false;
      // The frame is known once the window is mapped: place it again with it.
      placeNative(*n);
      if (activate) SDL_RaiseWindow(n->window);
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
  int w = std::max(1, n->surface->width);
  int h = std::max(1, n->surface->height);
  SDL_SetWindowSize(n->window, w * s, h * s);
  if (n->renderer) SDL_RenderSetLogicalSize(n->renderer, w, h);
  makeTexture(*n);
}

void setTitle(HWND window, const std::string& title) {
  if (NativeWindow* n = find(window)) SDL_SetWindowTitle(n->window, toUtf8(title).c_str());
}

void setTopmost(HWND window, bool topmost) {
  if (NativeWindow* n = find(window)) SDL_SetWindowAlwaysOnTop(n->window, topmost ? SDL_TRUE : SDL_FALSE);
}

void raiseWindow(HWND window) {
  if (NativeWindow* n = find(window)) SDL_RaiseWindow(n->window);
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
