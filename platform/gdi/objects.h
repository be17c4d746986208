#pragma once
// The GDI handle table and the objects that live in it (inside platform/gdi only).
//
// One table of 16-bit handles holds pens, brushes, fonts, bitmaps, icons and device contexts.
// Handles are handed out round-robin so that a stale handle is unlikely to name a new object.
// An object deleted while a context still has it selected is only marked; it goes away when the
// last context lets go of it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/surface.h"
#include "platform/gdi.h"

namespace platform::gdi {

class FontInstance;

enum class Kind : std::uint8_t { Pen, Brush, Font, Bitmap, Icon, Dc };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
  bool deletePending = false;  // DeleteObject while selected somewhere
  int selections = 0;          // contexts (and saved states) that hold it
};

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  int style = PS_SOLID;
  COLORREF color = 0;
};

struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  bool monochromePattern = false;
  std::array<std::uint32_t, 64> pattern{};  // 8 x 8 pixels for BS_PATTERN
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  LOGFONT logFont;
  std::shared_ptr<FontInstance> instance;  // realised on first use
};

struct Bitmap : Object {
  Bitmap() : Object(Kind::Bitmap) {}
  Surface surface;
  bool monochrome = false;
  HDC selectedInto = 0;  // a bitmap can be selected into one memory context at a time
};

struct Icon : Object {
  Icon() : Object(Kind::Icon) {}
  Surface surface;
  std::vector<std::uint8_t> alpha;
  bool shared = false;  // from LoadIcon: lives as long as the program
};

// The state SaveDC keeps.
struct DcState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  POINT position{0, 0};
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  std::vector<RECT> clip;  // surface pixels, disjoint; empty means nothing is drawn
};

struct Dc : Object {
  Dc() : Object(Kind::Dc) {}
  Surface* surface = nullptr;  // window contexts; memory contexts use their bitmap's
  bool memory = false;
  POINT origin{0, 0};  // surface point of logical (0, 0) before window/viewport origins
  DcState state;
  std::vector<DcState> saved;
};

// Handle table.
HANDLE addObject(std::unique_ptr<Object> object);
Object* findObject(HANDLE handle);
template <class T>
T* find(HANDLE handle, Kind kind) {
  Object* o = findObject(handle);
  return o != nullptr && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
// The object behind a context's selection: also one deleted while selected (still in use there).
Object* heldObject(HANDLE handle);
template <class T>
T* held(HANDLE handle, Kind kind) {
  Object* o = heldObject(handle);
  return o != nullptr && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline Pen* findPen(HANDLE h) { return find<Pen>(h, Kind::Pen); }
inline Brush* findBrush(HANDLE h) { return find<Brush>(h, Kind::Brush); }
inline Font* findFont(HANDLE h) { return find<Font>(h, Kind::Font); }
inline Bitmap* findBitmap(HANDLE h) { return find<Bitmap>(h, Kind::Bitmap); }
inline Icon* findIcon(HANDLE h) { return find<Icon>(h, Kind::Icon); }
inline Dc* findDc(HANDLE h) { return find<Dc>(h, Kind::Dc); }
// Frees the slot (no checks).
void removeObject(HANDLE handle);
// Selection bookkeeping: hold and release; release frees a delete-pending object at zero.
void holdObject(HANDLE handle);
void releaseObject(HANDLE handle);

// Stock objects, created on first use.
HGDIOBJ stockObject(int index);
HBITMAP stockBitmap();  // the 1 x 1 monochrome bitmap of a fresh memory context

// Context helpers shared by the drawing files.
// The surface a context draws into (null when there is none).
Surface* targetOf(Dc& dc);
// Logical point to surface point.
inline POINT toSurface(const Dc& dc, int x, int y) {
  return {x - dc.state.windowOrg.x + dc.state.viewportOrg.x + dc.origin.x,
          y - dc.state.windowOrg.y + dc.state.viewportOrg.y + dc.origin.y};
}
bool clipContains(const Dc& dc, int sx, int sy);
// Calls fn(RECT) for each piece of the clip intersected with r (surface pixels).
template <class Fn>
void forEachClipped(const Dc& dc, RECT r, Fn fn) {
  for (const RECT& c : dc.state.clip) {
    RECT i{r.left > c.left ? r.left : c.left, r.top > c.top ? r.top : c.top,
           r.right < c.right ? r.right : c.right, r.bottom < c.bottom ? r.bottom : c.bottom};
    if (i.left < i.right && i.top < i.bottom) fn(i);
  }
}
// Resolved colour of a brush at a surface pixel (pattern brushes tile from the surface's 0, 0).
std::uint32_t brushPixel(const Dc& dc, const Brush& brush, int sx, int sy);

}  // namespace platform::gdi
