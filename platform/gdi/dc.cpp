// Device contexts: creation over surfaces and bitmaps, state, selection, origins and clipping.
#include <algorithm>

#include "gdi/objects.h"

using namespace platform::gdi;

namespace platform::gdi {
namespace {

// Manages device contexts, which draw either on a surface lent by the caller or, for memory
// contexts, on the selected bitmap. Handles are looked up on each call, and the DcState found
// there carries the selected objects, colours, origins and clip. Selected objects are reference
// counted: SelectObject and SaveDC take holds, and RestoreDC and freeDc give them back. The clip
// is a list of disjoint rectangles in surface pixels, while callers pass logical coordinates that
// toSurface converts. A bitmap also remembers the context it is selected into, which must be kept
// in step with the state.
RECT intersect(RECT a, RECT b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {0, 0, 0, 0};
  return r;
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// A DcState copy owns one hold on each of its four objects, so copying a state calls for holdState
// and dropping one for releaseState.
void holdState(const DcState& s) {
  holdObject(s.pen);
  holdObject(s.brush);
  holdObject(s.font);
  holdObject(s.bitmap);
}

void releaseState(const DcState& s) {
  releaseObject(s.pen);
  releaseObject(s.brush);
  releaseObject(s.font);
  releaseObject(s.bitmap);
}

// A surface context has no bitmap (0); a memory context starts with the stock one. The holds are
// taken once the table has accepted the context, so a failed addObject leaves none behind.
Dc* newDc(bool memory, HDC* handle) {
  auto dc = std::make_unique<Dc>();
  dc->memory = memory;
  dc->state.pen = stockObject(BLACK_PEN);
  dc->state.brush = stockObject(WHITE_BRUSH);
  dc->state.font = stockObject(SYSTEM_FONT);
  dc->state.bitmap = memory ? stockBitmap() : 0;
  Dc* raw = dc.get();
  *handle = addObject(std::move(dc));
  if (*handle == 0) return nullptr;
  holdState(raw->state);
  return raw;
}

void freeDc(HDC handle, Dc* dc) {
  // Each saved level took its own holds in SaveDC, so they are given back separately from the
  // current state's.
  for (const DcState& s : dc->saved) releaseState(s);
  // Unmarks the bitmap before the release below, which may be the one that ends its life.
  if (Bitmap* bm = held<Bitmap>(dc->state.bitmap, Kind::Bitmap); bm != nullptr && bm->selectedInto == handle)
    bm->selectedInto = 0;
  releaseState(dc->state);
  removeObject(handle);
}

RECT surfaceBounds(const Surface* s) { return s != nullptr ? RECT{0, 0, s->width, s->height} : RECT{0, 0, 0, 0}; }

int regionKind(const std::vector<RECT>& clip) {
  if (clip.empty()) return NULLREGION;
  return clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// r minus hole, as up to four disjoint pieces.
void subtract(const RECT& r, const RECT& hole, std::vector<RECT>& out) {
  // The bands above and below the hole keep the full width and the side pieces fill the rows
  // between, so nothing overlaps. {0,0,10,10} minus {2,3,5,6} gives {0,0,10,3}, {0,6,10,10},
  // {0,3,2,6} and {5,3,10,6}.
  RECT h = intersect(r, hole);
  if (isEmpty(h)) {
    out.push_back(r);
    return;
  }
  if (r.top < h.top) out.push_back({r.left, r.top, r.right, h.top});
  if (h.bottom < r.bottom) out.push_back({r.left, h.bottom, r.right, r.bottom});
  if (r.left < h.left) out.push_back({r.left, h.top, h.left, h.bottom});
  if (h.right < r.right) out.push_back({h.right, h.top, r.right, h.bottom});
}

RECT logicalToSurface(const Dc& dc, int left, int top, int right, int bottom) {
  POINT a = toSurface(dc, left, top);
  POINT b = toSurface(dc, right, bottom);
  // Puts the corners in order, so a rectangle given right to left clips the same way.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// x goes in the low word and y in the high word, 16 bits each; -1 is stored as 0xFFFF.
DWORD packPoint(POINT p) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))); }

}  // namespace

Surface* targetOf(Dc& dc) {
  // The result may be null, and for a memory context it changes when another bitmap is selected,
  // so drawing code asks for it afresh on each call.
  if (!dc.memory) return dc.surface;
  Bitmap* bm = held<Bitmap>(dc.state.bitmap, Kind::Bitmap);
  return bm != nullptr ? &bm->surface : nullptr;
}

// Right and bottom edges are outside, and an empty clip contains no pixel.
bool clipContains(const Dc& dc, int sx, int sy) {
  for (const RECT& c : dc.state.clip)
    if (sx >= c.left && sx < c.right && sy >= c.top && sy < c.bottom) return true;
  return false;
}

std::uint32_t brushPixel(const Dc& dc, const Brush& brush, int sx, int sy) {
  if (brush.style != BS_PATTERN) return toPixel(brush.color);
  // The 8 by 8 pattern is anchored to the surface, not to the shape, so neighbouring fills join
  // without a seam. Pixel (10, 3) reads entry 3 * 8 + 2 = 26.
  std::uint32_t p = brush.pattern[static_cast<std::size_t>((sy & 7) * 8 + (sx & 7))];
  if (!brush.monochromePattern) return p;
  return p == 0 ? toPixel(dc.state.textColor) : toPixel(dc.state.bkColor);
}

HDC createSurfaceDC(Surface* surface, POINT origin, RECT clip) {
  if (surface == nullptr) return 0;
  HDC h = 0;
  Dc* dc = newDc(false, &h);
  if (dc == nullptr) return 0;
  // The pointer is borrowed: freeing the context leaves the surface alone, and the surface has to
  // outlive the context.
  dc->surface = surface;
  dc->origin = origin;
  // Must come after the surface is set, because the clip is cut to the surface's bounds.
  setSurfaceDCClip(h, clip);
  return h;
}

void setSurfaceDCClip(HDC handle, RECT clip) { setSurfaceDCClipRects(handle, &clip, 1); }

void setSurfaceDCClipRects(HDC handle, const RECT* rects, int count) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return;
  // Replaces the old clip. With a count of 0 it stays empty and nothing is visible.
  dc->state.clip.clear();
  RECT bounds = surfaceBounds(targetOf(*dc));
  for (int i = 0; i < count; ++i) {
    // Pieces are made disjoint so that inverting operations touch each pixel once.
    std::vector<RECT> pieces{intersect(rects[i], bounds)};
    if (isEmpty(pieces[0])) continue;
    // Cuts away what earlier rectangles already cover. After {0,0,10,10}, the rectangle
    // {5,0,15,10} is stored as {10,0,15,10}.
    for (const RECT& have : dc->state.clip) {
      std::vector<RECT> next;
      for (const RECT& p : pieces) subtract(p, have, next);
      pieces.swap(next);
    }
    dc->state.clip.insert(dc->state.clip.end(), pieces.begin(), pieces.end());
  }
}

void setSurfaceDCOrigin(HDC handle, POINT origin) {
  if (Dc* dc = findDc(handle)) dc->origin = origin;
}

void releaseSurfaceDC(HDC handle) {
  Dc* dc = findDc(handle);
  // Memory contexts are ignored here; DeleteDC ends those.
  if (dc == nullptr || dc->memory) return;
  freeDc(handle, dc);
}

Surface* surfaceOf(HDC handle) {
  Dc* dc = findDc(handle);
  return dc != nullptr ? targetOf(*dc) : nullptr;
}

const Surface* bitmapSurface(HBITMAP bitmap) {
  const Bitmap* bm = findBitmap(bitmap);
  return bm != nullptr ? &bm->surface : nullptr;
}

}  // namespace platform::gdi

// The context passed in is not used. The clip starts as the stock bitmap's bounds and is replaced
// when another bitmap is selected.
HDC CreateCompatibleDC(HDC) {
  HDC h = 0;
  Dc* dc = newDc(true, &h);
  if (dc == nullptr) return 0;
  Bitmap* bm = held<Bitmap>(dc->state.bitmap, Kind::Bitmap);
  dc->state.clip = {surfaceBounds(bm != nullptr ? &bm->surface : nullptr)};
  return h;
}

BOOL DeleteDC(HDC handle) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return FALSE;
  freeDc(handle, dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  Dc* dc = findDc(handle);
  Object* o = findObject(object);
  if (dc == nullptr || o == nullptr) return 0;
  HANDLE* slot = nullptr;
  switch (o->kind) {
    case Kind::Pen: slot = &dc->state.pen; break;
    case Kind::Brush: slot = &dc->state.brush; break;
    case Kind::Font: slot = &dc->state.font; break;
    case Kind::Bitmap: {
      if (!dc->memory) return 0;
      Bitmap* bm = static_cast<Bitmap*>(o);
      // A bitmap other than a stock one can be in a single context at a time.
      if (!bm->stock && bm->selectedInto != 0 && bm->selectedInto != handle) return 0;
      // The old bitmap is unmarked before the new one is marked; when both are the same bitmap, it
      // must end up marked.
      if (Bitmap* old = held<Bitmap>(dc->state.bitmap, Kind::Bitmap); old != nullptr && old->selectedInto == handle)
        old->selectedInto = 0;
      if (!bm->stock) bm->selectedInto = handle;
      slot = &dc->state.bitmap;
      break;
    }
    case Kind::Icon:
    case Kind::Dc:
      return 0;
  }
  HGDIOBJ previous = *slot;
  // Selecting the current object again changes no holds and, for a bitmap, keeps the clip.
  if (previous == object) return previous;
  holdObject(object);
  *slot = object;
  if (o->kind == Kind::Bitmap) {
    Bitmap* bm = static_cast<Bitmap*>(o);
    // The new bitmap may have another size, so the clip restarts as its full area and earlier
    // clipping is lost.
    dc->state.clip = {surfaceBounds(&bm->surface)};
  }
  // Released last, when the state no longer names it, since this can destroy the object.
  releaseObject(previous);
  // A previous object that was deleted while selected is gone now; handing back its handle
  // would let the caller select a dead object, but classic callers only select it back, which
  // then fails harmlessly.
  return previous;
}

int SaveDC(HDC handle) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return 0;
  dc->saved.push_back(dc->state);
  // The saved copy and the current state now name the same objects, so a second set of holds is
  // needed. The number returned is the new depth, counted from 1, and is what RestoreDC takes as
  // level.
  holdState(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int level) {
  Dc* dc = findDc(handle);
  if (dc == nullptr || dc->saved.empty()) return FALSE;
  int n = static_cast<int>(dc->saved.size());
  // A negative level counts back from the newest: with three saved, -1 becomes 3 and -3 becomes 1.
  // 0 is refused.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return FALSE;
  // Levels above the wanted one are dropped along with their holds.
  while (static_cast<int>(dc->saved.size()) > level) {
    releaseState(dc->saved.back());
    dc->saved.pop_back();
  }
  // The restored state brings the holds SaveDC took, so it is moved into place without a new
  // holdState.
  DcState restored = std::move(dc->saved.back());
  dc->saved.pop_back();
  if (Bitmap* bm = held<Bitmap>(dc->state.bitmap, Kind::Bitmap); bm != nullptr && bm->selectedInto == handle)
    bm->selectedInto = 0;
  releaseState(dc->state);
  dc->state = std::move(restored);
  // Marks again after the unmarking above, as the restored bitmap is often the one that was
  // selected already.
  if (Bitmap* bm = held<Bitmap>(dc->state.bitmap, Kind::Bitmap); bm != nullptr && !bm->stock) bm->selectedInto = handle;
  return TRUE;
}

// The answers are fixed and the same for any context, even an unknown handle.
int GetDeviceCaps(HDC, int index) {
  switch (index) {
    case HORZRES: return 640;
    case VERTRES: return 480;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

// Defines a setter that returns the previous value and its getter. Both return bad for an unknown
// handle, and the setter stores the value unchecked.
#define DC_ATTRIBUTE(Type, Set, Get, field, bad)          \
  Type Set(HDC handle, Type value) {                      \
    Dc* dc = findDc(handle);                              \
    if (dc == nullptr) return bad;                        \
    Type old = dc->state.field;                           \
    dc->state.field = value;                              \
    return old;                                           \
  }                                                       \
  Type Get(HDC handle) {                                  \
    Dc* dc = findDc(handle);                              \
    return dc != nullptr ? dc->state.field : bad;         \
  }

DC_ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, textColor, CLR_INVALID)
DC_ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bkColor, CLR_INVALID)
DC_ATTRIBUTE(int, SetROP2, GetROP2, rop2, 0)
#undef DC_ATTRIBUTE

int SetBkMode(HDC handle, int mode) {
  Dc* dc = findDc(handle);
  // The mode is checked, which the macro above can't do; a refused mode leaves the old one in
  // place.
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->state.bkMode;
  dc->state.bkMode = mode;
  return old;
}

int GetBkMode(HDC handle) {
  Dc* dc = findDc(handle);
  return dc != nullptr ? dc->state.bkMode : 0;
}

DWORD SetWindowOrg(HDC handle, int x, int y) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return 0;
  DWORD old = packPoint(dc->state.windowOrg);
  dc->state.windowOrg = {x, y};
  return old;
}

DWORD SetViewportOrg(HDC handle, int x, int y) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return 0;
  DWORD old = packPoint(dc->state.viewportOrg);
  dc->state.viewportOrg = {x, y};
  return old;
}

DWORD GetWindowOrg(HDC handle) {
  Dc* dc = findDc(handle);
  return dc != nullptr ? packPoint(dc->state.windowOrg) : 0;
}

DWORD GetViewportOrg(HDC handle) {
  Dc* dc = findDc(handle);
  return dc != nullptr ? packPoint(dc->state.viewportOrg) : 0;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return ERROR;
  // Converted with the origins of this moment, so moving an origin later doesn't move the clip.
  RECT r = logicalToSurface(*dc, left, top, right, bottom);
  std::vector<RECT> next;
  // The parts of disjoint rectangles stay disjoint, so the clip's rule holds without further work.
  for (const RECT& c : dc->state.clip)
    if (RECT i = intersect(c, r); !isEmpty(i)) next.push_back(i);
  dc->state.clip.swap(next);
  return regionKind(dc->state.clip);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = findDc(handle);
  if (dc == nullptr) return ERROR;
  RECT r = logicalToSurface(*dc, left, top, right, bottom);
  std::vector<RECT> next;
  // A clip rectangle may become up to four, or vanish if the excluded area covers it.
  for (const RECT& c : dc->state.clip) subtract(c, r, next);
  dc->state.clip.swap(next);
  return regionKind(dc->state.clip);
}

int GetClipBox(HDC handle, RECT* rect) {
  Dc* dc = findDc(handle);
  if (dc == nullptr || rect == nullptr) return ERROR;
  if (dc->state.clip.empty()) {
    *rect = {0, 0, 0, 0};
    return NULLREGION;
  }
  // Starts from a real rectangle rather than zeros, which would pull the box towards the corner.
  RECT box = dc->state.clip.front();
  for (const RECT& c : dc->state.clip) {
    box.left = std::min(box.left, c.left);
    box.top = std::min(box.top, c.top);
    box.right = std::max(box.right, c.right);
    box.bottom = std::max(box.bottom, c.bottom);
  }
  // Goes back to logical coordinates by taking off the place of logical (0, 0), which treats
  // toSurface as a plain shift. If that is 100, surface column 120 is reported as 20.
  POINT zero = toSurface(*dc, 0, 0);
  *rect = {box.left - zero.x, box.top - zero.y, box.right - zero.x, box.bottom - zero.y};
  return regionKind(dc->state.clip);
}
