// Menu layout and drawing: the bar across the top of a window's surface and the popups, in the
// system font, grey, with the selection inverted to the highlight colour, check marks at the
// left, grayed items in grey and shortcut texts right-aligned.
#include <algorithm>

#include "gdi/surface.h"
#include "platform/gdi.h"
#include "user/menu_internal.h"
#include "user/window_system.h"

namespace platform::user::menus {
namespace {

// Both layout functions work the item rectangles out from the current item list on every call, and
// the drawing and the bar's hit test use the same rectangles, so a title is clicked exactly where
// it was drawn. Entry i of a layout belongs to item i of the menu, separators included.
// paintMenuBar opens a device context on the window's surface, has drawBar paint the whole bar
// with the title that the tracking loop highlights, and marks that strip dirty.
constexpr int kBarPadding = 8;      // each side of a bar title
constexpr int kItemHeight = 18;     // popup item
constexpr int kSeparatorHeight = 8;
constexpr int kCheckColumn = 16;    // left of a popup item's text
constexpr int kShortcutGap = 16;
constexpr int kRightMargin = 16;
constexpr int kFrame = 1;

int textWidth(const std::string& text) {
  // Measure without the "&" prefixes, as they are drawn.
  std::string shown;
  // "&File" is measured as "File" and "&&" as a single "&"; an "&" at the very end has nothing to
  // mark and is kept.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return platform::gdi::textWidth(0, shown.c_str(), static_cast<int>(shown.size()));
}

void fill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void drawCheck(HDC dc, int x, int y, COLORREF color) {
  // A small tick, two pixels thick, 7 wide.
  static const int ys[] = {3, 4, 5, 4, 3, 2, 1};
  // For x = 10 and y = 20 the tick covers columns 10 to 16, with its lowest pixel at (12, 26) and
  // its tip at (16, 21).
  for (int i = 0; i < 7; ++i) {
    SetPixel(dc, x + i, y + ys[i], color);
    SetPixel(dc, x + i, y + ys[i] + 1, color);
  }
}

// Font and background mode are not set here: the caller must have selected them in dc. r is a
// copy, so DrawText cannot disturb the caller's layout.
void drawLabel(HDC dc, const std::string& text, RECT r, UINT align, COLORREF color) {
  SetTextColor(dc, color);
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

std::vector<RECT> barLayout(HMENU menu) {
  std::vector<RECT> rects;
  Menu* m = find(menu);
  if (!m) return rects;
  int x = 0;
  for (const Item& item : m->items) {
    int width = (item.flags & MF_SEPARATOR) ? kBarPadding : textWidth(label(item)) + 2 * kBarPadding;
    // A title 30 pixels wide gets 0 to 46 and the next one starts at 46. The last row of the bar
    // is left out, because drawBar paints the dividing line there.
    rects.push_back(RECT{x, 0, x + width, kMenuHeight - 1});
    x += width;
  }
  return rects;
}

PopupLayout popupLayout(HMENU menu) {
  PopupLayout layout;
  Menu* m = find(menu);
  if (!m) return layout;
  int labelWidth = 0;
  int shortcutWidth = 0;
  for (const Item& item : m->items) {
    if (item.flags & MF_SEPARATOR) continue;
    labelWidth = std::max(labelWidth, textWidth(label(item)));
    shortcutWidth = std::max(shortcutWidth, textWidth(shortcut(item)));
  }
  // Labels up to 60 wide with shortcuts up to 40 give 16 + 60 + 16 + 40 + 16 = 148; without any
  // shortcut the gap goes too, leaving 92.
  int width = kCheckColumn + labelWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kRightMargin;
  int y = kFrame;
  for (const Item& item : m->items) {
    int h = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
    layout.items.push_back(RECT{kFrame, y, kFrame + width, y + h});
    y += h;
  }
  layout.width = width + 2 * kFrame;
  // Item, separator, item run from 1 to 19, 27 and 45, so the height is 46 with the frame at both
  // ends.
  layout.height = y + kFrame;
  return layout;
}

void drawBar(HDC dc, HMENU menu, int width, int selected) {
  Menu* m = find(menu);
  // The background is painted even if the menu no longer exists, so no old titles stay on the
  // surface.
  fill(dc, RECT{0, 0, width, kMenuHeight - 1}, GetSysColor(COLOR_MENU));
  fill(dc, RECT{0, kMenuHeight - 1, width, kMenuHeight}, GetSysColor(COLOR_WINDOWFRAME));
  if (!m) return;
  std::vector<RECT> rects = barLayout(menu);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    if (item.flags & MF_SEPARATOR) continue;
    RECT r = rects[i];
    bool isSelected = static_cast<int>(i) == selected;
    if (isSelected) fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF color = isSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                     : (item.flags & MF_GRAYED) ? GetSysColor(COLOR_GRAYTEXT)
                                                : GetSysColor(COLOR_MENUTEXT);
    drawLabel(dc, label(item), r, DT_CENTER, color);
  }
}

void drawPopup(HDC dc, HMENU menu, int selected) {
  Menu* m = find(menu);
  PopupLayout layout = popupLayout(menu);
  RECT all{0, 0, layout.width, layout.height};
  fill(dc, all, GetSysColor(COLOR_MENU));
  FrameRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!m) return;
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    RECT r = layout.items[i];
    if (item.flags & MF_SEPARATOR) {
      // A separator from 19 to 27 has its middle at 23: the shadow fills row 22 and the highlight
      // row 23, which looks like a groove.
      int mid = (r.top + r.bottom) / 2;
      fill(dc, RECT{r.left, mid - 1, r.right, mid}, GetSysColor(COLOR_BTNSHADOW));
      fill(dc, RECT{r.left, mid, r.right, mid + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
      continue;
    }
    bool isSelected = static_cast<int>(i) == selected;
    if (isSelected) fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF color = isSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                     : (item.flags & MF_GRAYED) ? GetSysColor(COLOR_GRAYTEXT)
                                                : GetSysColor(COLOR_MENUTEXT);
    if (item.flags & MF_CHECKED) drawCheck(dc, r.left + 4, r.top + (r.bottom - r.top - 8) / 2, color);
    // Label and shortcut share this rectangle, one from each side; the gap reserved by popupLayout
    // keeps them apart.
    RECT text{r.left + kCheckColumn, r.top, r.right - kRightMargin, r.bottom};
    drawLabel(dc, label(item), text, DT_LEFT, color);
    std::string keys = shortcut(item);
    if (!keys.empty()) drawLabel(dc, keys, text, DT_RIGHT | DT_NOPREFIX, color);
  }
}

}  // namespace platform::user::menus

namespace platform::user {

void paintMenuBar(Window& top) {
  if (!top.menu || !top.surface) return;
  RECT in = clientInsets(top);
  int width = (top.rect.right - top.rect.left) - in.left - in.right;
  // The context starts at the surface's own origin, the coordinates barLayout uses, and must be
  // released after drawing.
  HDC dc = gdi::createSurfaceDC(top.surface.get(), POINT{0, 0}, RECT{0, 0, width, kMenuHeight});
  if (!dc) return;
  menus::drawBar(dc, top.menu, width, menus::highlightedBarItem(top.handle));
  gdi::releaseSurfaceDC(dc);
  markDirty(top, RECT{0, 0, width, kMenuHeight});
}

int menuBarItemAt(HWND window, POINT surfacePoint) {
  HMENU menu = GetMenu(window);
  if (!menu || surfacePoint.y < 0 || surfacePoint.y >= kMenuHeight) return -1;
  std::vector<RECT> rects = menus::barLayout(menu);
  menus::Menu* m = menus::find(menu);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (m->items[i].flags & MF_SEPARATOR) continue;
    // The right edge is exclusive, so a point on a shared border belongs to the later title only.
    if (surfacePoint.x >= rects[i].left && surfacePoint.x < rects[i].right) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform::user
