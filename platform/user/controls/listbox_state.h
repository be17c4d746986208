#pragma once
// The "listbox" control's per-window state, shared by its window procedure (listbox.cpp) and its
// painting (listbox_paint.cpp).
#include <vector>

#include "platform/user.h"
#include "user/controls/listbox_model.h"

namespace platform::user::controls {

struct ListBoxState {
  ListModel model;
  HFONT font = 0;              // WM_SETFONT; 0 = system font
  bool fixedItemHeight = false;  // LB_SETITEMHEIGHT given: fonts no longer change it
  int askedHeight = 0;         // client height the owner last gave; whole rows are cut from it
  bool fitting = false;        // the list is resizing itself to whole rows
  std::vector<int> tabStops;   // dialog units, LB_SETTABSTOPS
  int tabUnit = 7;             // pixels per 4 dialog units, refreshed at each paint
  bool focused = false;
  bool barShown = true;
  bool tracking = false;       // mouse button held since a press in the list
  bool doubleClicked = false;  // the press was a double click: LBN_DBLCLK on release
  int selAtPress = -1;
  int lastMouseY = 0;          // while tracking, client y of the mouse
  bool autoScrolling = false;  // the scroll timer runs (mouse above or below the rows)
};

// Row index's rectangle in client coordinates (it may lie outside the view).
RECT itemRect(HWND hwnd, const ListBoxState& s, int index);
// Paints the rows shown, the selection and the focus rectangle.
void paintListBox(HWND hwnd, HDC dc, const ListBoxState& s);

}  // namespace platform::user::controls
