#pragma once
// The "combobox" class in its drop-down list form (CBS_DROPDOWNLIST): a field showing the chosen
// entry with a drop button, and a popup list ("ComboLBox") below it while dropped.
//
// The combo window is as tall as the field; the height it was created with is the height of the
// field and the dropped list together. Up and Down change the choice also while it is closed;
// F4 and Alt+Down open and close the list; in the open list Enter chooses and Escape cancels.
// CBN_SELCHANGE goes to the parent whenever the user's choice changes (not for CB_SETCURSEL).
#include <string>
#include <vector>

#include "platform/user.h"
#include "user/controls/scroll_tracker.h"

namespace platform::user::combo {

struct ComboState {
  std::vector<std::string> items;
  std::vector<LPARAM> data;
  int selected = -1;
  int highlighted = -1;  // in the open list
  int top = 0;           // first entry shown in the open list
  bool dropped = false;
  bool focused = false;
  bool sorted = false;
  HFONT font = 0;
  int droppedHeight = 0;  // field and list together, as created
  HWND list = 0;          // the popup while dropped
  controls::ScrollPress barPress;  // the list's bar while pressed
};

constexpr const char* kListClass = "ComboLBox";

ComboState* stateOf(HWND combo);
int itemHeight(const ComboState& state);
int visibleRows(const ComboState& state);
// Opens or closes the list; closing with `choose` takes the highlighted entry (CBN_SELCHANGE when
// it differs).
void showDropDown(HWND combo, ComboState& state, bool open);
void closeDropDown(HWND combo, ComboState& state, bool choose);
// The user picked entry index (keyboard or list): select, redraw, notify.
void choose(HWND combo, ComboState& state, int index);

void paintCombo(HWND combo, HDC dc, const ComboState& state);
void paintList(HWND list, HDC dc, const ComboState& state);

LRESULT comboWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT listWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user::combo
