// The combo box's dropped list (a popup that holds the mouse while open) and the drawing of both.
#include <algorithm>
#include <map>

#include "user/controls/combobox.h"
#include "user/controls/control_common.h"
#include "user/controls/draw3d.h"

namespace platform::user::combo {

namespace {

namespace controls = platform::user::controls;

// Which combo each open list belongs to.
std::map<HWND, HWND>& owners() {
  static std::map<HWND, HWND> table;
  return table;
}

ComboState* comboOfList(HWND list, HWND* combo) {
  auto it = owners().find(list);
  if (it == owners().end()) return nullptr;
  *combo = it->second;
  return stateOf(it->second);
}

int fieldHeight(HWND combo) { return controls::clientRect(combo).bottom; }

int rowsFor(HWND combo, const ComboState& state) {
  int n = static_cast<int>(state.items.size());
  int room = (state.droppedHeight - fieldHeight(combo) - 2) / itemHeight(state);
  return std::max(1, std::min(n, std::max(room, 1)));
}

int rowAt(const ComboState& state, int y) { return state.top + (y - 1) / itemHeight(state); }

// A list longer than its rows gets a scroll bar of its own along the right edge: arrows scroll a
// row, the track above or below the thumb a page (the thumb is not dragged).
bool hasBar(HWND list, const ComboState& state) {
  return static_cast<int>(state.items.size()) > visibleRows(state) && controls::clientRect(list).bottom > 0;
}

struct BarParts {
  RECT bar, up, down, thumb;
};

BarParts barParts(HWND list, const ComboState& state) {
  RECT inside = controls::inset(controls::clientRect(list), 1, 1);
  int width = GetSystemMetrics(SM_CXVSCROLL);
  BarParts p{};
  p.bar = RECT{inside.right - width, inside.top, inside.right, inside.bottom};
  p.up = RECT{p.bar.left, p.bar.top, p.bar.right, p.bar.top + width};
  p.down = RECT{p.bar.left, p.bar.bottom - width, p.bar.right, p.bar.bottom};
  int track = p.down.top - p.up.bottom;
  int rows = visibleRows(state);
  int n = static_cast<int>(state.items.size());
  int thumbHeight = std::max(8, track * rows / std::max(1, n));
  int range = std::max(1, n - rows);
  int thumbTop = p.up.bottom + (track - thumbHeight) * state.top / range;
  p.thumb = RECT{p.bar.left, thumbTop, p.bar.right, thumbTop + thumbHeight};
  return p;
}

void scrollList(HWND list, ComboState& state, int rows) {
  int maxTop = std::max(0, static_cast<int>(state.items.size()) - visibleRows(state));
  state.top = std::clamp(state.top + rows, 0, maxTop);
  InvalidateRect(list, nullptr, FALSE);
}

// A press on the bar: true when it was there.
bool pressBar(HWND list, ComboState& state, int x, int y) {
  if (!hasBar(list, state)) return false;
  BarParts p = barParts(list, state);
  if (!controls::pointIn(p.bar, x, y)) return false;
  int page = std::max(1, visibleRows(state) - 1);
  if (controls::pointIn(p.up, x, y)) scrollList(list, state, -1);
  else if (controls::pointIn(p.down, x, y)) scrollList(list, state, 1);
  else if (y < p.thumb.top) scrollList(list, state, -page);
  else if (y >= p.thumb.bottom) scrollList(list, state, page);
  return true;
}

void drawRow(HDC dc, const ComboState& state, int index, RECT r, bool highlighted) {
  COLORREF back = highlighted ? controls::kSelection : controls::kWhite;
  controls::fillSolid(dc, r, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, highlighted ? controls::kSelectionText : controls::kBlack);
  const std::string& text = state.items[static_cast<size_t>(index)];
  TextOut(dc, r.left + 2, r.top, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

int visibleRows(const ComboState& state) {
  return state.list ? std::max(1, (controls::clientRect(state.list).bottom - 2) / itemHeight(state)) : 1;
}

void showDropDown(HWND combo, ComboState& state, bool open) {
  if (!open || state.dropped) return;
  controls::notifyParent(combo, CBN_DROPDOWN);
  RECT field;
  GetWindowRect(combo, &field);
  int rows = rowsFor(combo, state);
  int height = rows * itemHeight(state) + 2;
  HWND topLevel = combo;
  while (GetWindowLong(topLevel, GWL_STYLE) & WS_CHILD) topLevel = GetParent(topLevel);
  state.highlighted = state.selected;
  state.top = std::max(0, std::min(state.selected, static_cast<int>(state.items.size()) - rows));
  state.dropped = true;
  HWND list = CreateWindowEx(WS_EX_TOPMOST, kListClass, "", WS_POPUP, field.left, field.bottom,
                             field.right - field.left, height, topLevel, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(combo)));
  state.list = list;
  if (!list) {
    state.dropped = false;
    return;
  }
  ShowWindow(list, SW_SHOWNOACTIVATE);
  SetCapture(list);
  InvalidateRect(combo, nullptr, FALSE);
}

void closeDropDown(HWND combo, ComboState& state, bool take) {
  if (!state.dropped) return;
  HWND list = state.list;
  state.dropped = false;
  state.list = 0;
  if (list) {
    if (GetCapture() == list) ReleaseCapture();
    owners().erase(list);
    DestroyWindow(list);
  }
  InvalidateRect(combo, nullptr, FALSE);
  controls::notifyParent(combo, CBN_CLOSEUP);
  if (take && state.highlighted >= 0) choose(combo, state, state.highlighted);
}

LRESULT listWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    owners()[hwnd] = static_cast<HWND>(reinterpret_cast<std::uintptr_t>(create->lpCreateParams));
    return 0;
  }
  HWND combo = 0;
  ComboState* state = comboOfList(hwnd, &combo);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  RECT client = controls::clientRect(hwnd);
  int x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
  int y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
  bool inside = controls::pointIn(client, x, y);
  bool onBar = hasBar(hwnd, *state) && controls::pointIn(barParts(hwnd, *state).bar, x, y);
  int last = static_cast<int>(state->items.size()) - 1;
  switch (message) {
    case WM_DESTROY: owners().erase(hwnd); return 0;
    case WM_PAINT: {
      controls::PaintScope paint(hwnd);
      paintList(hwnd, paint.dc(), *state);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
      if (inside && !onBar && last >= 0) {
        int row = std::min(rowAt(*state, y), last);
        if (row != state->highlighted) {
          state->highlighted = row;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press anywhere else closes the list without a choice.
      if (!inside) closeDropDown(combo, *state, false);
      else pressBar(hwnd, *state, x, y);
      return 0;
    case WM_LBUTTONUP:
      if (inside && !onBar && last >= 0) {
        state->highlighted = std::min(rowAt(*state, y), last);
        closeDropDown(combo, *state, true);
      }
      return 0;
    case WM_MOUSEWHEEL: {
      int rows = visibleRows(*state);
      int maxTop = std::max(0, last + 1 - rows);
      state->top = std::clamp(state->top - static_cast<short>(wParam) / 40, 0, maxTop);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_CANCELMODE: closeDropDown(combo, *state, false); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void paintCombo(HWND combo, HDC dc, const ComboState& state) {
  controls::FontScope font(dc, state.font);
  RECT client = controls::clientRect(combo);
  bool enabled = IsWindowEnabled(combo);
  HBRUSH field = controls::controlColors(combo, dc, CTLCOLOR_EDIT, controls::kWhite);
  RECT inside = controls::drawSunken(dc, client);
  FillRect(dc, &inside, field);
  int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
  RECT button{inside.right - buttonWidth, inside.top, inside.right, inside.bottom};
  RECT arrowArea = controls::drawScrollButton(dc, button, state.dropped);
  controls::drawArrow(dc, arrowArea, controls::ArrowDir::Down, enabled);

  RECT text{inside.left + 1, inside.top + 1, button.left - 1, inside.bottom - 1};
  bool showFocus = state.focused && !state.dropped;
  if (showFocus) controls::fillSolid(dc, text, controls::kSelection);
  if (state.selected >= 0) {
    const std::string& item = state.items[static_cast<size_t>(state.selected)];
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, !enabled ? controls::kGrayText : showFocus ? controls::kSelectionText : controls::kBlack);
    RECT line = text;
    line.left += 1;
    DrawText(dc, item.c_str(), static_cast<int>(item.size()), &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (showFocus) controls::drawFocusFrame(dc, text);
}

void paintList(HWND list, HDC dc, const ComboState& state) {
  controls::FontScope font(dc, state.font);
  RECT client = controls::clientRect(list);
  RECT inside = controls::drawBevel(dc, client, 1, controls::kBlack, controls::kBlack);
  controls::fillSolid(dc, inside, controls::kWhite);
  int height = itemHeight(state);
  int n = static_cast<int>(state.items.size());
  int right = inside.right;
  if (hasBar(list, state)) {
    BarParts p = barParts(list, state);
    right = p.bar.left;
    controls::drawTrack(dc, p.bar, false);
    controls::drawArrow(dc, controls::drawScrollButton(dc, p.up, false), controls::ArrowDir::Up, true);
    controls::drawArrow(dc, controls::drawScrollButton(dc, p.down, false), controls::ArrowDir::Down, true);
    controls::drawScrollButton(dc, p.thumb, false);
  }
  for (int index = state.top, y = inside.top; index < n && y < inside.bottom; ++index, y += height) {
    drawRow(dc, state, index, RECT{inside.left, y, right, y + height}, index == state.highlighted);
  }
}

}  // namespace platform::user::combo
