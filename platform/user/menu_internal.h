#pragma once
// Menus inside the window system: the item lists behind HMENU handles, and the layout that the
// menu bar, the popups and the tracking loop share.
#include <string>
#include <vector>

#include "platform/user.h"

namespace platform::user::menus {

struct Item {
  UINT flags = 0;   // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
  UINT id = 0;      // command id (items without MF_POPUP)
  HMENU popup = 0;  // MF_POPUP items
  std::string text;
};

struct Menu {
  std::vector<Item> items;
  bool isPopup = false;
};

Menu* find(HMENU menu);

// Text of an item before the "\t", and after it (the shortcut).
std::string label(const Item& item);
std::string shortcut(const Item& item);
// The mnemonic letter (after "&"), upper-cased, or 0.
char mnemonic(const Item& item);
bool selectable(const Item& item);  // not a separator, not grayed or disabled

// Menu bar layout in surface coordinates of the owner's top-level window: one rectangle per item.
std::vector<RECT> barLayout(HMENU menu);
// Popup layout: the popup's size, and one rectangle per item in the popup's own coordinates.
struct PopupLayout {
  int width = 0;
  int height = 0;
  std::vector<RECT> items;
};
PopupLayout popupLayout(HMENU menu);

// Drawing. selected is an item index or -1.
void drawBar(HDC dc, HMENU menu, int width, int selected);
void drawPopup(HDC dc, HMENU menu, int selected);

// The bar item highlighted by the tracking loop of a window (-1 for none).
int highlightedBarItem(HWND window);

}  // namespace platform::user::menus
