// The drop-down list combo box: the CB_ messages, keys, and opening and closing the list.
#include "user/controls/combobox.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "gdi/surface.h"
#include "user/controls/control_common.h"

namespace platform::user::combo {

namespace {

namespace controls = platform::user::controls;

// Holds the state of each combo window and answers its messages. comboWindowProc creates the state
// at WM_CREATE, finds it again for later messages and drops it at WM_DESTROY; without a state,
// messages go to DefWindowProc. Keys and characters move the highlight while the list is open and
// the selection while it is closed. User choices pass through choose, which notifies the parent,
// whereas the CB_ messages set the selection directly. Entry texts and item data sit in two
// parallel vectors that must grow and shrink together.
controls::StateMap<ComboState>& states() {
  static controls::StateMap<ComboState> map;
  return map;
}

int count(const ComboState& state) { return static_cast<int>(state.items.size()); }
bool validIndex(const ComboState& state, WPARAM index) { return static_cast<int>(index) < count(state); }

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// index -1: the end, or the sorted place for CB_ADDSTRING of a sorted box.
LRESULT insertItem(HWND hwnd, ComboState& state, int index, const char* text, bool sort) {
  // A null text is stored as an empty entry.
  std::string item = text ? text : "";
  if (index < 0 || index > count(state)) index = count(state);
  // Only CB_ADDSTRING asks for sorting; CB_INSERTSTRING keeps the caller's position even in a
  // sorted box.
  if (sort && state.sorted) {
    // Ignores case and places an equal text after those already there: adding "pear" to "apple",
    // "Pear" gives index 2. The search relies on the entries already being in this order.
    auto at = std::upper_bound(state.items.begin(), state.items.end(), item,
                               [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    index = static_cast<int>(at - state.items.begin());
  }
  state.items.insert(state.items.begin() + index, item);
  // Item data starts at 0 and is inserted at the same index, so both vectors stay in step.
  state.data.insert(state.data.begin() + index, 0);
  // Keeps the same entry selected when one is inserted at or before it: selection 2 becomes 3
  // after an insert at 1. No selection, -1, is never shifted because index is at least 0 here.
  if (state.selected >= index) ++state.selected;
  redraw(hwnd);
  return index;
}

// Searches from the entry after the given one and wraps round, testing the given one last: with 5
// entries and after 3 the order is 4, 0, 1, 2, 3. A negative 16-bit value starts at 0. Case is
// ignored; exact compares the whole text, otherwise text need only be a prefix, and an empty
// prefix matches the first entry tested.
LRESULT findString(const ComboState& state, WPARAM after, const char* text, bool exact) {
  if (!text || state.items.empty()) return CB_ERR;
  size_t length = std::strlen(text);
  int n = count(state);
  int start = static_cast<short>(after) < 0 ? 0 : (static_cast<int>(after) + 1) % n;
  for (int i = 0; i < n; ++i) {
    int index = (start + i) % n;
    const std::string& item = state.items[static_cast<size_t>(index)];
    bool match = exact ? strcasecmp(item.c_str(), text) == 0 : strncasecmp(item.c_str(), text, length) == 0;
    if (match) return index;
  }
  return CB_ERR;
}

// The message carries no buffer size, so the caller's buffer must hold the whole text plus the
// terminator. Returns the length without it.
LRESULT copyText(const ComboState& state, int index, char* buffer) {
  if (index < 0 || index >= count(state) || !buffer) return CB_ERR;
  const std::string& item = state.items[static_cast<size_t>(index)];
  std::memcpy(buffer, item.c_str(), item.size() + 1);
  return static_cast<LRESULT>(item.size());
}

LRESULT onKeyDown(HWND hwnd, ComboState& state, WPARAM key) {
  int n = count(state);
  // Handled ahead of the movement keys in both states: opens a closed list, or closes an open one
  // and takes the highlight.
  if (key == VK_F4) {
    if (state.dropped) closeDropDown(hwnd, state, true);
    else showDropDown(hwnd, state, true);
    return 0;
  }
  if (state.dropped) {
    switch (key) {
      case VK_RETURN: closeDropDown(hwnd, state, true); return 0;
      case VK_ESCAPE: closeDropDown(hwnd, state, false); return 0;
      default: break;
    }
  }
  // One calculation serves both states: it moves the highlight in an open list and the selection
  // in a closed box.
  int current = state.dropped ? state.highlighted : state.selected;
  int next = current;
  switch (key) {
    case VK_UP:
    // Without a current entry, -1, both directions land on entry 0.
    case VK_LEFT: next = current <= 0 ? 0 : current - 1; break;
    case VK_DOWN:
    case VK_RIGHT: next = current < 0 ? 0 : std::min(current + 1, n - 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = n - 1; break;
    case VK_PRIOR: next = std::max(0, current - visibleRows(state) + 1); break;
    // Moves one row less than a page: with 6 rows and 20 entries, entry 2 goes to 7. VK_PRIOR
    // mirrors this, taking 10 to 5.
    case VK_NEXT: next = std::min(n - 1, std::max(0, current) + visibleRows(state) - 1); break;
    default: return 0;
  }
  // The check for an empty list matters because next may then be 0 or -1, neither of which is an
  // entry.
  if (n == 0 || next == current) return 0;
  if (state.dropped) {
    state.highlighted = next;
    // Scrolls just far enough to show the highlight: with top 0 and 6 rows, moving to entry 6
    // makes top 1.
    if (next < state.top) state.top = next;
    if (next >= state.top + visibleRows(state)) state.top = next - visibleRows(state) + 1;
    if (state.list) redraw(state.list);
  } else {
    choose(hwnd, state, next);
  }
  return 0;
}

void onChar(HWND hwnd, ComboState& state, WPARAM ch) {
  // Leaves out the space and control characters such as those of Enter and Escape, which onKeyDown
  // deals with.
  if (ch <= ' ' || state.items.empty()) return;
  char prefix[2] = {static_cast<char>(ch), 0};
  int from = state.dropped ? state.highlighted : state.selected;
  // The search starts after the current entry, so repeating a letter steps through the entries
  // that begin with it. With no current entry, -1 becomes 0xFFFF as a WORD, which findString reads
  // as negative and starts at 0.
  LRESULT found = findString(state, static_cast<WPARAM>(static_cast<WORD>(from)), prefix, false);
  if (found == CB_ERR) return;
  if (state.dropped) {
    state.highlighted = static_cast<int>(found);
    if (state.list) redraw(state.list);
  } else {
    choose(hwnd, state, static_cast<int>(found));
  }
}

LRESULT onCreate(HWND hwnd, const CREATESTRUCT* create) {
  ComboState& state = states().create(hwnd);
  DWORD style = create ? create->style : 0;
  state.sorted = (style & CBS_SORT) != 0;
  // The creation height has to be saved before the window is shrunk to the field, because rowsFor
  // later derives the list's height from it.
  state.droppedHeight = create ? create->cy : 0;
  // The window itself is only the field; the list drops below it.
  SetWindowPos(hwnd, 0, 0, 0, create ? create->cx : 0, itemHeight(state) + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

}  // namespace

// Returns nullptr once the combo has been destroyed, so callers that may outlive it, such as the
// list's scroll bar, must check.
ComboState* stateOf(HWND combo) { return states().find(combo); }

int itemHeight(const ComboState& state) {
  int height = platform::gdi::fontMetrics(state.font).tmHeight;
  // The result is always positive, which the row calculations need because they divide by it.
  return height > 0 ? height : 16;
}

// An index out of range is ignored. The new selection is stored before the notification, so a
// parent that asks for it in its handler gets the new one.
void choose(HWND combo, ComboState& state, int index) {
  if (index < 0 || index >= count(state)) return;
  bool differs = index != state.selected;
  state.selected = index;
  redraw(combo);
  if (differs) controls::notifyParent(combo, CBN_SELCHANGE);
}

LRESULT comboWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return onCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
  ComboState* s = states().find(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
  ComboState& state = *s;
  switch (message) {
    case WM_DESTROY:
      // The list must close while the state still exists, since closeDropDown works on it; the
      // erase below ends the reference's life.
      if (state.dropped) closeDropDown(hwnd, state, false);
      states().erase(hwnd);
      return 0;
    case WM_PAINT: {
      controls::PaintScope paint(hwnd);
      paintCombo(hwnd, paint.dc(), state);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: {
      state.font = static_cast<HFONT>(wParam);
      RECT r = controls::clientRect(hwnd);
      // A new font changes the entry height and with it the field height. The width stays, and so
      // does droppedHeight.
      SetWindowPos(hwnd, 0, 0, 0, r.right, itemHeight(state) + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (lParam) redraw(hwnd);
      return 0;
    }
    case WM_GETFONT: return state.font;
    // While the list is open all keys are claimed, so that in a dialog Enter and Escape reach
    // onKeyDown instead of pressing its default or cancel button.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (state.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::string text = state.selected >= 0 ? state.items[static_cast<size_t>(state.selected)] : "";
      // wParam counts the terminator too: a buffer of 5 receives at most 4 characters.
      size_t n = std::min<size_t>(text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(buffer, text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return state.selected >= 0 ? static_cast<LRESULT>(state.items[static_cast<size_t>(state.selected)].size()) : 0;
    case WM_SETTEXT: return CB_ERR;  // a drop-down list shows only its entries
    case WM_SETFOCUS:
      state.focused = true;
      redraw(hwnd);
      controls::notifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state.focused = false;
      // Losing the focus cancels an open list without taking the highlight.
      if (state.dropped) closeDropDown(hwnd, state, false);
      redraw(hwnd);
      controls::notifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: redraw(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The focus is taken before the list opens, so keys go to this combo while it is down.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (state.dropped) closeDropDown(hwnd, state, false);
      else showDropDown(hwnd, state, true);
      return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, state, wParam);
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        // Like F4, closing with Alt and an arrow key takes the highlighted entry.
        if (state.dropped) closeDropDown(hwnd, state, true);
        else showDropDown(hwnd, state, true);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR: onChar(hwnd, state, wParam); return 0;
    case CB_ADDSTRING: return insertItem(hwnd, state, -1, reinterpret_cast<const char*>(lParam), true);
    case CB_INSERTSTRING: {
      // Read as signed 16 bits so that -1 arrives as negative, which insertItem turns into the end
      // of the list.
      int index = static_cast<short>(wParam);
      if (index > count(state)) return CB_ERR;
      return insertItem(hwnd, state, index, reinterpret_cast<const char*>(lParam), false);
    }
    case CB_DELETESTRING: {
      if (!validIndex(state, wParam)) return CB_ERR;
      int index = static_cast<int>(wParam);
      state.items.erase(state.items.begin() + index);
      state.data.erase(state.data.begin() + index);
      // Deleting the selected entry leaves no selection; deleting an earlier one moves the index
      // down with its entry, 5 becoming 4.
      if (state.selected == index) state.selected = -1;
      else if (state.selected > index) --state.selected;
      redraw(hwnd);
      return count(state);
    }
    case CB_GETCOUNT: return count(state);
    case CB_GETCURSEL: return state.selected;
    case CB_SETCURSEL:
      // -1 is the usual way to clear the selection, and it returns CB_ERR just as an index out of
      // range does.
      if (static_cast<short>(wParam) < 0 || !validIndex(state, wParam)) {
        state.selected = -1;
        redraw(hwnd);
        return CB_ERR;
      }
      state.selected = static_cast<int>(wParam);
      redraw(hwnd);
      return state.selected;
    case CB_GETLBTEXT: return copyText(state, static_cast<short>(wParam), reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN:
      return validIndex(state, wParam) ? static_cast<LRESULT>(state.items[wParam].size()) : CB_ERR;
    case CB_RESETCONTENT:
      state.items.clear();
      state.data.clear();
      state.selected = -1;
      redraw(hwnd);
      return CB_OKAY;
    case CB_FINDSTRING: return findString(state, wParam, reinterpret_cast<const char*>(lParam), false);
    case CB_FINDSTRINGEXACT: return findString(state, wParam, reinterpret_cast<const char*>(lParam), true);
    case CB_SELECTSTRING: {
      LRESULT found = findString(state, wParam, reinterpret_cast<const char*>(lParam), false);
      if (found != CB_ERR) {
        // Selects without a CBN_SELCHANGE, because the program and not the user made the choice.
        // When nothing matches, the selection stays.
        state.selected = static_cast<int>(found);
        redraw(hwnd);
      }
      return found;
    }
    case CB_SHOWDROPDOWN:
      // Closing by message cancels, so the highlight is not taken. A request for the state the
      // list is already in does nothing.
      if (wParam && !state.dropped) showDropDown(hwnd, state, true);
      else if (!wParam && state.dropped) closeDropDown(hwnd, state, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return state.dropped ? TRUE : FALSE;
    case CB_GETITEMDATA: return validIndex(state, wParam) ? state.data[wParam] : CB_ERR;
    case CB_SETITEMDATA:
      if (!validIndex(state, wParam)) return CB_ERR;
      state.data[wParam] = lParam;
      return CB_OKAY;
    case CB_GETITEMHEIGHT: return itemHeight(state);
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return CB_ERR;
      GetWindowRect(hwnd, rect);
      // Covers field and list together in screen coordinates, using the height given at creation
      // even while the list is closed.
      rect->bottom = rect->top + state.droppedHeight;
      return CB_OKAY;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace platform::user::combo
