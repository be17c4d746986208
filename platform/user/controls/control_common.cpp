/*
 * Gives the control window procedures their common services: messages to the parent, colours and
 * brushes, font selection, rectangle helpers and button-press tracking. A painting control gets
 * its brush through controlColors, which lets the parent choose and otherwise falls back on
 * cachedBrush. A press runs from begin through move to end or cancel, with the mouse captured in
 * between.
 */
#include "user/controls/control_common.h"

#include <map>

#include "user/controls/draw3d.h"

namespace platform::user::controls {

// The identifier is a signed 16-bit word: 0xFFFF comes back as -1, not 65535.
int controlId(HWND hwnd) { return static_cast<int>(static_cast<short>(GetWindowWord(hwnd, GWW_ID))); }

void notifyParent(HWND hwnd, WORD code) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(controlId(hwnd)), MAKELPARAM(hwnd, code));
}

HBRUSH cachedBrush(COLORREF color) {
  // The style's own colours are stock brushes; anything else is made once and kept.
  switch (color) {
    // kHighlight and kGrayText equal kWhite and kShadow, so they land in these cases too; giving
    // them labels of their own would be a duplicate-case error.
    case kFace: return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    case kShadow: return static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    case kWhite: return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    case kBlack: return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    default: break;
  }
  static std::map<COLORREF, HBRUSH> brushes;
  auto& brush = brushes[color];
  // A failed creation leaves 0 in the map, so the next request for that colour tries again.
  if (!brush) brush = CreateSolidBrush(color);
  return brush;
}

HBRUSH controlColors(HWND hwnd, HDC dc, UINT type, COLORREF fallback) {
  // Defaults go on dc before the parent is asked, so colours its handler sets are not overwritten.
  SetTextColor(dc, IsWindowEnabled(hwnd) ? kBlack : kGrayText);
  SetBkColor(dc, fallback);
  SetBkMode(dc, OPAQUE);
  const HWND parent = GetParent(hwnd);
  if (parent) {
    const LRESULT brush = SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, static_cast<WORD>(type)));
    if (brush != 0) return static_cast<HBRUSH>(brush);
  }
  return cachedBrush(fallback);
}

FontScope::FontScope(HDC dc, HFONT font)
    : dc_(dc), old_(SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT))) {}

FontScope::~FontScope() {
  // The scope must end before its dc is released.
  if (old_) SelectObject(dc_, old_);
}

RECT clientRect(HWND hwnd) {
  RECT r{0, 0, 0, 0};
  GetClientRect(hwnd, &r);
  return r;
}

RECT toScreen(HWND hwnd, RECT r) {
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  OffsetRect(&r, origin.x, origin.y);
  return r;
}

bool pointIn(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void PressTracker::begin(HWND hwnd) {
  tracking = true;
  pressed = true;
  SetCapture(hwnd);
}

bool PressTracker::move(bool inside) {
  if (!tracking || pressed == inside) return false;
  pressed = inside;
  return true;
}

bool PressTracker::end(bool inside) {
  if (!tracking) return false;
  // Read before the flags are cleared. They in turn are cleared before ReleaseCapture, so a
  // cancel() reached from that call finds nothing left to release.
  const bool click = pressed && inside;
  tracking = false;
  pressed = false;
  ReleaseCapture();
  return click;
}

void PressTracker::cancel() {
  if (tracking) ReleaseCapture();
  tracking = false;
  pressed = false;
}

}  // namespace platform::user::controls
