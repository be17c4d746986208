// The handle table and the stock objects.
#include <vector>

#include "gdi/objects.h"

namespace platform::gdi {
namespace {

// Hands out handles as indices into one table that owns the objects, and counts selections to
// delay deletion. findObject hides an object marked deletePending, while heldObject still returns
// it to a context that has it selected. holdObject and releaseObject keep the count, and the
// release that brings it to zero frees a marked object. Stock objects sit in the same table, built
// together at first use and left out of the live count.
constexpr int kSlots = 0x10000;

struct Table {
  // Sized once and never grown, so a handle indexes it directly.
  std::vector<std::unique_ptr<Object>> slots = std::vector<std::unique_ptr<Object>>(kSlots);
  int next = 0x0100;  // low values stay free so that a small integer is never a valid handle
  int live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

// Takes ownership and searches from the slot after the last one given out, wrapping from 0xFFFF to
// 0x0100. A freed handle is therefore not reused until the search comes round again. Returns 0,
// and destroys the object, when no slot is free.
HANDLE addObject(std::unique_ptr<Object> object) {
  Table& t = table();
  for (int tries = 0; tries < kSlots; ++tries) {
    int h = t.next;
    t.next = t.next >= kSlots - 1 ? 0x0100 : t.next + 1;
    if (!t.slots[h]) {
      t.slots[h] = std::move(object);
      // The flag is read through the slot because object is empty after the move.
      if (!t.slots[h]->stock) ++t.live;
      return static_cast<HANDLE>(h);
    }
  }
  return 0;
}

Object* findObject(HANDLE handle) {
  if (handle == 0) return nullptr;
  Object* o = table().slots[handle].get();
  return o != nullptr && !o->deletePending ? o : nullptr;
}

Object* heldObject(HANDLE handle) { return handle != 0 ? table().slots[handle].get() : nullptr; }

// Frees the object at once, whatever its selection count; a caller that must respect selections
// has to check them first. Zero and empty slots are ignored.
void removeObject(HANDLE handle) {
  Table& t = table();
  if (handle == 0 || !t.slots[handle]) return;
  // The flag must be read before the reset destroys the object.
  if (!t.slots[handle]->stock) --t.live;
  t.slots[handle].reset();
}

void holdObject(HANDLE handle) {
  if (handle != 0 && table().slots[handle]) ++table().slots[handle]->selections;
}

void releaseObject(HANDLE handle) {
  if (handle == 0) return;
  Object* o = table().slots[handle].get();
  if (o == nullptr) return;
  if (o->selections > 0) --o->selections;
  // This has to be the last use of o, which removeObject destroys.
  if (o->selections == 0 && o->deletePending) removeObject(handle);
}

int liveObjectCount() { return table().live; }

namespace {

template <class T>
HANDLE addStock(std::unique_ptr<T> o) {
  // Set before addObject, which looks at the flag to decide whether the object counts as live.
  o->stock = true;
  return addObject(std::move(o));
}

HANDLE makeStockBrush(UINT style, COLORREF color) {
  auto b = std::make_unique<Brush>();
  b->style = style;
  b->color = color;
  return addStock(std::move(b));
}

HANDLE makeStockPen(int style, COLORREF color) {
  auto p = std::make_unique<Pen>();
  p->style = style;
  p->color = color;
  return addStock(std::move(p));
}

HANDLE makeStockFont(const char* face, int height, int pitch) {
  auto f = std::make_unique<Font>();
  int i = 0;
  for (; face[i] != 0 && i < LF_FACESIZE - 1; ++i) f->logFont.lfFaceName[i] = face[i];
  f->logFont.lfHeight = height;
  f->logFont.lfWeight = FW_BOLD;
  f->logFont.lfPitchAndFamily = static_cast<BYTE>(pitch);
  return addStock(std::move(f));
}

struct Stock {
  // Indexed by the stock constants. An index that gets no object below stays 0, and stockObject
  // returns that 0.
  HANDLE objects[SYSTEM_FIXED_FONT + 1] = {};
  HANDLE bitmap = 0;
  Stock() {
    objects[WHITE_BRUSH] = makeStockBrush(BS_SOLID, RGB(255, 255, 255));
    objects[LTGRAY_BRUSH] = makeStockBrush(BS_SOLID, RGB(192, 192, 192));
    objects[GRAY_BRUSH] = makeStockBrush(BS_SOLID, RGB(128, 128, 128));
    objects[DKGRAY_BRUSH] = makeStockBrush(BS_SOLID, RGB(64, 64, 64));
    objects[BLACK_BRUSH] = makeStockBrush(BS_SOLID, RGB(0, 0, 0));
    objects[NULL_BRUSH] = makeStockBrush(BS_NULL, 0);
    objects[WHITE_PEN] = makeStockPen(PS_SOLID, RGB(255, 255, 255));
    objects[BLACK_PEN] = makeStockPen(PS_SOLID, RGB(0, 0, 0));
    objects[NULL_PEN] = makeStockPen(PS_NULL, 0);
    objects[SYSTEM_FONT] = makeStockFont("System", 16, VARIABLE_PITCH);
    // The same handle under a second index, so the system font must be made first. The fixed fonts
    // below share one in the same way.
    objects[DEVICE_DEFAULT_FONT] = objects[SYSTEM_FONT];
    objects[ANSI_VAR_FONT] = makeStockFont("MS Sans Serif", 13, VARIABLE_PITCH);
    objects[OEM_FIXED_FONT] = makeStockFont("Fixedsys", 15, FIXED_PITCH);
    objects[ANSI_FIXED_FONT] = objects[OEM_FIXED_FONT];
    objects[SYSTEM_FIXED_FONT] = objects[OEM_FIXED_FONT];
    // A one-pixel monochrome bitmap, kept apart from the array because stockObject does not offer
    // it.
    auto bm = std::make_unique<Bitmap>();
    bm->surface.resize(1, 1, 0);
    bm->monochrome = true;
    bitmap = addStock(std::move(bm));
  }
};

// Built at the first call, so a program that asks for no stock object makes none.
Stock& stock() {
  static Stock s;
  return s;
}

}  // namespace

HGDIOBJ stockObject(int index) {
  if (index < 0 || index > SYSTEM_FIXED_FONT) return 0;
  return stock().objects[index];
}

HBITMAP stockBitmap() { return stock().bitmap; }

}  // namespace platform::gdi
