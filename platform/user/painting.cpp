// Painting: update regions (one box per window), WM_ERASEBKGND, BeginPaint/EndPaint, GetDC and
// presenting changed pixels through the host.
#include <algorithm>
#include <map>

#include "gdi/surface.h"
#include "host/host.h"
#include "platform/gdi.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

// Turns invalidation into paint messages, and finished drawing into presents. invalidateWindow
// stores a box in client coordinates, nextWindowToPaint finds a window that needs painting, and
// deliverPaint sends it the messages, during which BeginPaint consumes the box. A DC opened here
// is recorded in openDCs with its clip; closing it adds that clip to the dirty box of the
// top-level window, which presentAll hands to the host. Drawing through such a DC is therefore
// marked for presenting only once the DC is closed.
struct DcOwner {
  HWND window;
  RECT clip;  // surface coordinates
};
std::map<HDC, DcOwner> openDCs;

// Boxes that don't meet collapse to zero size instead of turning inside out: x ranges 0..10 and
// 20..30 give left 20 and right 10, so right becomes 20.
RECT intersect(RECT a, RECT b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// An empty box adds nothing; otherwise an all-zero one would stretch the union to the origin.
RECT unite(RECT a, RECT b) {
  if (empty(a)) return b;
  if (empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT offset(RECT r, POINT p) { return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y}; }

bool needsPaint(const Window& w) { return w.hasUpdate || w.ncPaintNeeded; }

// A hidden or dying window rules out its whole subtree. A parent comes before its children,
// because its painting covers theirs.
HWND firstToPaint(HWND handle) {
  Window& w = get(handle);
  if (!(w.style & WS_VISIBLE) || w.destroying) return 0;
  if (needsPaint(w)) return handle;
  // Bottom of the z-order first, so that the top child's paint lands last.
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
    if (HWND h = firstToPaint(*it)) return h;
  }
  return 0;
}

HDC openDC(Window& w, POINT origin, RECT clip) {
  gdi::Surface* surface = surfaceOf(w);
  if (!surface) return 0;
  HDC dc = gdi::createSurfaceDC(surface, origin, clip);
  if (dc) openDCs[dc] = DcOwner{w.handle, clip};
  return dc;
}

// The whole clip counts as changed, whatever was drawn. A DC that isn't in openDCs is ignored, so
// closing one twice does nothing the second time.
void closeDC(HDC dc) {
  auto it = openDCs.find(dc);
  if (it == openDCs.end()) return;
  HWND top = topLevelOf(it->second.window);
  if (Window* t = find(top)) markDirty(*t, it->second.clip);
  openDCs.erase(it);
  gdi::releaseSurfaceDC(dc);
}

}  // namespace

// Recursion cuts the client area by that of every ancestor. A child client spanning x 90..140 in a
// parent whose client ends at 100 keeps 90..100.
RECT visibleClientClip(const Window& w) {
  POINT o = clientOriginInSurface(w);
  RECT c = clientRect(w);
  RECT r{o.x, o.y, o.x + (c.right - c.left), o.y + (c.bottom - c.top)};
  if (w.parent) r = intersect(r, visibleClientClip(get(w.parent)));
  if (gdi::Surface* s = surfaceOf(w)) r = intersect(r, RECT{0, 0, s->width, s->height});
  return r;
}

// The frame counts here, but a child's frame still lies inside its parent's client area, hence the
// client clip for the parent.
RECT visibleWindowClip(const Window& w) {
  POINT o = windowOriginInSurface(w);
  RECT r{o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
  if (w.parent) r = intersect(r, visibleClientClip(get(w.parent)));
  if (gdi::Surface* s = surfaceOf(w)) r = intersect(r, RECT{0, 0, s->width, s->height});
  return r;
}

// rect is in client coordinates, and null means the whole client area. Hidden and dying windows
// collect no update.
void invalidateWindow(Window& w, const RECT* rect, bool erase, bool frameToo) {
  if (!IsWindowVisible(w.handle) || w.destroying) return;
  RECT c = clientRect(w);
  RECT client{0, 0, c.right - c.left, c.bottom - c.top};
  RECT r = rect ? intersect(*rect, client) : client;
  // A null rect with frameToo marks the window even when its client area is empty.
  if (!empty(r) || (!rect && frameToo)) {
    w.update = w.hasUpdate ? unite(w.update, r) : r;
    w.hasUpdate = true;
    w.eraseNeeded = w.eraseNeeded || erase;
    // Tells deliverPaint that this request arrived while WM_PAINT was being handled.
    w.invalidatedInPaint = true;
  }
  if (frameToo) w.ncPaintNeeded = true;
  // The parent's painting covers its children (no WS_CLIPCHILDREN), so they paint again after it.
  for (HWND child : w.children) {
    Window& k = get(child);
    if (!(k.style & WS_VISIBLE)) continue;
    RECT overlap = intersect(r, k.rect);
    if (empty(overlap)) continue;
    RECT kc = clientRect(k);
    // From the parent's client coordinates to the child's: with the child's client at (10,20),
    // {15,25,40,50} becomes {5,5,30,30}. Parts over the child's border turn negative and are
    // clipped by the recursive call, which then marks only the frame if nothing else is left.
    RECT inner = offset(overlap, POINT{-kc.left, -kc.top});
    invalidateWindow(k, &inner, erase, true);
  }
  platform::host::wake();
}

HWND nextWindowToPaint() {
  for (HWND top : topLevelWindows()) {
    Window& t = get(top);
    // The update of a minimized window stays pending, as do those of its children.
    if (t.minimized) continue;
    if (HWND h = firstToPaint(top)) return h;
  }
  return 0;
}

void deliverPaint(HWND handle) {
  Window* w = find(handle);
  if (!w) return;
  if (w->ncPaintNeeded) paintNonClient(*w);
  // The procedure may have destroyed the window, so the pointer is fetched again after each
  // message.
  if (!(w = find(handle))) return;
  if (!w->hasUpdate) return;
  w->invalidatedInPaint = false;
  send(*w, WM_PAINT, 0, 0);
  // A procedure that ignores WM_PAINT would otherwise be asked again forever.
  if ((w = find(handle)) && w->hasUpdate && !w->invalidatedInPaint) {
    w->hasUpdate = false;
    w->eraseNeeded = false;
  }
}

void paintNonClient(Window& w) {
  // Cleared before sending, so a request made by the handler isn't lost.
  w.ncPaintNeeded = false;
  send(w, WM_NCPAINT, 1, 0);
}

// The default WM_NCPAINT: the menu bar of a top-level window, a child's border and scroll bars.
void defaultNcPaint(Window& w) {
  if (!w.parent) {
    if (w.menu) paintMenuBar(w);
    if (!(w.style & (WS_HSCROLL | WS_VSCROLL))) return;
  }
  RECT in = clientInsets(w);
  // With no inset but the menu bar there is no border or scroll bar to draw.
  if (in.left == 0 && in.top == menuBarHeight(w) && in.right == 0 && in.bottom == 0) return;
  HDC dc = GetWindowDC(w.handle);
  if (!dc) return;
  int width = w.rect.right - w.rect.left;
  int height = w.rect.bottom - w.rect.top;
  if (w.parent && (w.style & WS_BORDER)) {
    RECT frame{0, 0, width, height};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  paintScrollBars(w, dc);
  ReleaseDC(w.handle, dc);
}

// r is in surface coordinates. There is one box per top-level window, so two distant changes also
// present what lies between them.
void markDirty(Window& top, RECT r) {
  if (!top.surface) return;
  r = intersect(r, RECT{0, 0, top.surface->width, top.surface->height});
  if (empty(r)) return;
  top.dirty = top.hasDirty ? unite(top.dirty, r) : r;
  top.hasDirty = true;
}

void presentAll() {
  for (HWND top : topLevelWindows()) {
    Window& t = get(top);
    if (!t.hasDirty) continue;
    // Cleared first, so that a mark made during the call waits for the next round.
    t.hasDirty = false;
    platform::host::present(top, t.dirty);
  }
}

void resetPainting() {
  for (auto& [dc, owner] : openDCs) gdi::releaseSurfaceDC(dc);
  openDCs.clear();
}

}  // namespace platform::user

using namespace platform::user;

void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  Window* w = find(window);
  if (!w) return;
  invalidateWindow(*w, rect, erase != FALSE, rect == nullptr);
}

void ValidateRect(HWND window, const RECT* rect) {
  Window* w = find(window);
  if (!w || !w->hasUpdate) return;
  if (!rect) {
    w->hasUpdate = false;
    w->eraseNeeded = false;
    return;
  }
  // With one box per window, only a rectangle covering it validates it.
  const RECT& u = w->update;
  // For an update of {0,0,50,50}, validating {0,0,50,40} changes nothing, while {0,0,60,60} clears
  // it.
  if (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom) {
    w->hasUpdate = false;
    w->eraseNeeded = false;
  }
}

// Reports the box without consuming it, unlike BeginPaint.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
  Window* w = find(window);
  if (!w || !w->hasUpdate) {
    if (rect) *rect = RECT{};
    return FALSE;
  }
  if (rect) *rect = w->update;
  if (erase && w->eraseNeeded) {
    HDC dc = GetDC(window);
    w->eraseNeeded = !SendMessage(window, WM_ERASEBKGND, dc, 0);
    ReleaseDC(window, dc);
  }
  return empty(w->update) ? FALSE : TRUE;
}

// Paints at once, bypassing the queue: the window first, then its children from the bottom of the
// z-order up.
void UpdateWindow(HWND window) {
  Window* w = find(window);
  if (!w || !IsWindowVisible(window)) return;
  if (w->hasUpdate || w->ncPaintNeeded) deliverPaint(window);
  if (!(w = find(window))) return;
  // A copy, because paint handlers may create or destroy children during the walk.
  std::vector<HWND> kids(w->children.rbegin(), w->children.rend());
  for (HWND child : kids) UpdateWindow(child);
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = find(window);
  if (!w || !paint) return 0;
  if (w->ncPaintNeeded) paintNonClient(*w);
  if (!(w = find(window))) return 0;
  RECT update = w->hasUpdate ? w->update : RECT{};
  bool erase = w->eraseNeeded;
  // Consumed before WM_ERASEBKGND goes out, so an invalidation made by that handler counts as a
  // new update.
  w->hasUpdate = false;
  w->eraseNeeded = false;
  POINT origin = clientOriginInSurface(*w);
  RECT clip = intersect(offset(update, origin), visibleClientClip(*w));
  HDC dc = openDC(*w, origin, clip);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = update;
  paint->fErase = FALSE;
  // fErase is TRUE only if the handler returned zero, leaving the erasing to the caller.
  if (dc && erase) paint->fErase = SendMessage(window, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
  return dc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) closeDC(paint->hdc);
}

HDC GetDC(HWND window) {
  Window* w = find(window);
  if (!w) return 0;
  return openDC(*w, clientOriginInSurface(*w), visibleClientClip(*w));
}

HDC GetWindowDC(HWND window) {
  Window* w = find(window);
  if (!w) return 0;
  return openDC(*w, windowOriginInSurface(*w), visibleWindowClip(*w));
}

// The window argument is ignored; openDCs knows the owner.
int ReleaseDC(HWND, HDC dc) {
  if (!openDCs.count(dc)) return 0;
  closeDC(dc);
  return 1;
}
