// The combo box's dropped list (a popup that holds the mouse while open) and the drawing of both.
#include <algorithm>
#include <map>

#include "user/controls/combobox.h"
#include "user/controls/control_common.h"
#include "user/controls/draw3d.h"
#include "user/controls/scroll_tracker.h"

namespace platform::user::combo {

namespace {

namespace controls = platform::user::controls;

// Which combo each open list belongs to.
std::map<HWND, HWND>& owners() {
  // Shared by all open lists. An entry is added at the list's WM_CREATE and removed by
  // closeDropDown before it destroys the window, or else at WM_DESTROY.
  static std::map<HWND, HWND> table;
  return table;
}

// Returns nullptr for a list that is not registered or whose combo has no state any more. *combo
// is written only when the list is registered.
ComboState* comboOfList(HWND list, HWND* combo) {
  auto it = owners().find(list);
  if (it == owners().end()) return nullptr;
  *combo = it->second;
  return stateOf(it->second);
}

// The combo window is sized to the field alone, so its client height is the field height.
int fieldHeight(HWND combo) { return controls::clientRect(combo).bottom; }

// The 2 is the list's one-pixel border above and below. With a dropped height of 120, a field of
// 22 and entries of 16, room is 96 / 16 = 6: ten entries give 6 rows, three give 3, and an empty
// list still gets 1.
int rowsFor(HWND combo, const ComboState& state) {
  int n = static_cast<int>(state.items.size());
  int room = (state.droppedHeight - fieldHeight(combo) - 2) / itemHeight(state);
  return std::max(1, std::min(n, std::max(room, 1)));
}

// y - 1 skips the top border. With top 5 and entries 16 high, y 40 gives 5 + 39 / 16 = 7. The
// result can lie past the last entry, so callers limit it.
int rowAt(const ComboState& state, int y) { return state.top + (y - 1) / itemHeight(state); }

// A list longer than its rows gets a scroll bar of its own along the right edge, tracked like
// the window's own bars. Its thumb is as long as the rows shown are of the whole list.
constexpr int kMinThumb = 8;

bool hasBar(HWND list, const ComboState& state) {
  return static_cast<int>(state.items.size()) > visibleRows(state) && controls::clientRect(list).bottom > 0;
}

RECT barRect(HWND list) {
  RECT inside = controls::inset(controls::clientRect(list), 1, 1);
  return RECT{inside.right - GetSystemMetrics(SM_CXVSCROLL), inside.top, inside.right, inside.bottom};
}

// The largest first row that still fills the list: 4 for ten entries in six rows, 0 when all fit.
int maxTop(const ComboState& state) {
  return std::max(0, static_cast<int>(state.items.size()) - visibleRows(state));
}

controls::ScrollBarLook barLook(const ComboState& state) {
  controls::ScrollBarLook look;
  look.vertical = true;
  look.max = maxTop(state);
  look.pos = state.top;
  return look;
}

// The bar's parts with the thumb where `top` puts it.
controls::ScrollLayout barLayout(HWND list, const ComboState& state, int top) {
  const RECT bar = barRect(list);
  controls::ScrollLayout l;
  l.length = bar.bottom - bar.top;
  // In a very short bar each arrow shrinks to half the length, so the two never overlap.
  l.arrow = std::min(static_cast<int>(bar.right - bar.left), l.length / 2);
  l.trackStart = l.arrow;
  l.trackEnd = l.length - l.arrow;
  const int track = l.trackEnd - l.trackStart;
  const int n = static_cast<int>(state.items.size());
  // A track of 64 showing 6 of 12 entries gets a thumb of 32. The lower limit of 1 on the divisor
  // covers an empty list.
  l.thumbSize = std::max(kMinThumb, track * visibleRows(state) / std::max(1, n));
  l.hasThumb = track >= l.thumbSize;
  // Maps top 0 to the start of the track and maxTop to a thumb ending at trackEnd. With arrows of
  // 16, track 64, thumb 32 and maxTop 6, top 3 gives 16 + 32 * 3 / 6 = 32. Multiplying first keeps
  // the fraction from being lost.
  l.thumbStart = l.trackStart + (track - l.thumbSize) * top / std::max(1, maxTop(state));
  return l;
}

// Limits top itself, so callers may pass positions before the start or past the end.
void scrollTo(HWND list, ComboState& state, int top) {
  state.top = std::clamp(top, 0, maxTop(state));
  InvalidateRect(list, nullptr, FALSE);
}

// Presents the list's bar to trackScrollPress. It keeps only the two window handles and looks the
// state up again in each method that needs it, because the combo can disappear while a press is
// being tracked; then look and layout return defaults, and show and notify do nothing.
class ListBar final : public controls::TrackedScrollBar {
 public:
  ListBar(HWND list, HWND combo) : list_(list), combo_(combo) {}

  HWND window() const override { return list_; }

  RECT screenRect() const override { return controls::toScreen(list_, barRect(list_)); }

  controls::ScrollBarLook look() const override {
    const ComboState* state = stateOf(combo_);
    return state ? barLook(*state) : controls::ScrollBarLook{};
  }

  controls::ScrollLayout layout() const override {
    const ComboState* state = stateOf(combo_);
    return state ? barLayout(list_, *state, state->top) : controls::ScrollLayout{};
  }

  void show(const controls::ScrollPress& press) override {
    ComboState* state = stateOf(combo_);
    if (!state) return;
    // paintList reads barPress, so it is stored before the repaint. UpdateWindow paints at once
    // instead of waiting for the message loop.
    state->barPress = press;
    if (!IsWindow(list_)) return;
    InvalidateRect(list_, nullptr, FALSE);
    UpdateWindow(list_);
  }

  // The list scrolls itself: nobody else hears of it.
  void notify(WPARAM code, int pos) override {
    ComboState* state = stateOf(combo_);
    // A list that has been closed, or replaced by a newer one, must no longer scroll the combo's
    // state.
    if (!state || state->list != list_) return;
    // A page is one row less than shown, so one row stays in view: 5 of 6 rows, and at least 1.
    const int page = std::max(1, visibleRows(*state) - 1);
    switch (code) {
      case SB_LINEUP: scrollTo(list_, *state, state->top - 1); break;
      case SB_LINEDOWN: scrollTo(list_, *state, state->top + 1); break;
      case SB_PAGEUP: scrollTo(list_, *state, state->top - page); break;
      case SB_PAGEDOWN: scrollTo(list_, *state, state->top + page); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: scrollTo(list_, *state, pos); break;
      default: break;
    }
  }

 private:
  HWND list_;
  HWND combo_;
};

bool onBar(HWND list, const ComboState& state, int x, int y) {
  return hasBar(list, state) && controls::pointIn(barRect(list), x, y);
}

void pressBar(HWND list, HWND combo, int x, int y) {
  // The point is converted because the tracker works in screen coordinates, as screenRect does.
  // The bar object lives only for the duration of the call.
  POINT p{x, y};
  ClientToScreen(list, &p);
  ListBar bar(list, combo);
  controls::trackScrollPress(bar, p, controls::kWindowBarRepeat);
}

// index must be valid; paintList keeps it below the number of entries. TextOut takes the length
// and draws an ampersand as it is.
void drawRow(HDC dc, const ComboState& state, int index, RECT r, bool highlighted) {
  COLORREF back = highlighted ? controls::kSelection : controls::kWhite;
  controls::fillSolid(dc, r, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, highlighted ? controls::kSelectionText : controls::kBlack);
  const std::string& text = state.items[static_cast<size_t>(index)];
  TextOut(dc, r.left + 2, r.top, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// Counted from the real height of the popup without its border. Gives 1 while no list window
// exists, and never less than 1.
int visibleRows(const ComboState& state) {
  return state.list ? std::max(1, (controls::clientRect(state.list).bottom - 2) / itemHeight(state)) : 1;
}

// Only opens: with open false, or a list already dropped, it does nothing. Closing goes through
// closeDropDown.
void showDropDown(HWND combo, ComboState& state, bool open) {
  if (!open || state.dropped) return;
  // Sent before the rows are counted, so entries the parent adds in its handler are included in
  // the height.
  controls::notifyParent(combo, CBN_DROPDOWN);
  RECT field;
  GetWindowRect(combo, &field);
  int rows = rowsFor(combo, state);
  int height = rows * itemHeight(state) + 2;
  // Climbs out of child windows, since the popup is to be owned by the top-level window.
  HWND topLevel = combo;
  while (GetWindowLong(topLevel, GWL_STYLE) & WS_CHILD) topLevel = GetParent(topLevel);
  state.highlighted = state.selected;
  // Puts the selected entry first unless that would leave empty rows below: with 10 entries, 6
  // rows and entry 8 selected, top becomes 4. Without a selection it is 0.
  state.top = std::max(0, std::min(state.selected, static_cast<int>(state.items.size()) - rows));
  state.dropped = true;
  // The combo's handle travels as the creation parameter; listWindowProc records it at WM_CREATE.
  // state.list stays 0 until this call has returned.
  HWND list = CreateWindowEx(WS_EX_TOPMOST, kListClass, "", WS_POPUP, field.left, field.bottom,
                             field.right - field.left, height, topLevel, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(combo)));
  state.list = list;
  if (!list) {
    state.dropped = false;
    return;
  }
  // Shown without activation so that the combo keeps the focus and the keys. Losing the focus
  // would make comboWindowProc close the list again.
  ShowWindow(list, SW_SHOWNOACTIVATE);
  // With the capture, presses outside the list also arrive at listWindowProc, which closes the
  // list on them.
  SetCapture(list);
  InvalidateRect(combo, nullptr, FALSE);
}

// take chooses the highlighted entry; otherwise the selection stays as it was. Does nothing when
// the list is not open.
void closeDropDown(HWND combo, ComboState& state, bool take) {
  if (!state.dropped) return;
  HWND list = state.list;
  // Both fields are cleared before the window goes, so a nested call caused by releasing or
  // destroying it returns at once.
  state.dropped = false;
  state.list = 0;
  if (list) {
    if (GetCapture() == list) ReleaseCapture();
    // Removed before DestroyWindow, so messages during the destruction find no combo and go to
    // DefWindowProc.
    owners().erase(list);
    DestroyWindow(list);
  }
  InvalidateRect(combo, nullptr, FALSE);
  controls::notifyParent(combo, CBN_CLOSEUP);
  // Comes last: the parent gets CBN_CLOSEUP before any CBN_SELCHANGE.
  if (take && state.highlighted >= 0) choose(combo, state, state.highlighted);
}

// WM_CREATE links the list to its combo; messages arriving without that link go to DefWindowProc.
// After that the mouse moves the highlight or works the bar, and a release on an entry chooses it.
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
  // Read as signed, because captured mouse positions can lie left of or above the list: 0xFFFB
  // means -5.
  int x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
  int y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
  bool inside = controls::pointIn(client, x, y);
  bool onTheBar = onBar(hwnd, *state, x, y);
  int last = static_cast<int>(state->items.size()) - 1;
  switch (message) {
    case WM_DESTROY: owners().erase(hwnd); return 0;
    case WM_PAINT: {
      controls::PaintScope paint(hwnd);
      paintList(hwnd, paint.dc(), *state);
      return 0;
    }
    // paintList fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
      if (inside && !onTheBar && last >= 0) {
        // Space below the last entry counts as the last entry.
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
      else if (onTheBar) pressBar(hwnd, combo, x, y);
      return 0;
    case WM_LBUTTONUP:
      // The choice is made on release, so a press can start on the field and be dragged into the
      // list. A release outside leaves the list open.
      if (inside && !onTheBar && last >= 0) {
        state->highlighted = std::min(rowAt(*state, y), last);
        closeDropDown(combo, *state, true);
      }
      return 0;
    case WM_MOUSEWHEEL: scrollTo(hwnd, *state, state->top - static_cast<short>(wParam) / 40); return 0;
    case WM_CANCELMODE: closeDropDown(combo, *state, false); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void paintCombo(HWND combo, HDC dc, const ComboState& state) {
  controls::FontScope font(dc, state.font);
  RECT client = controls::clientRect(combo);
  bool enabled = IsWindowEnabled(combo);
  HBRUSH field = controls::controlColors(combo, dc, CTLCOLOR_EDIT, controls::kWhite);
  // Returns the area inside the border, in which the field, button and text are then placed.
  RECT inside = controls::drawSunken(dc, client);
  FillRect(dc, &inside, field);
  int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
  RECT button{inside.right - buttonWidth, inside.top, inside.right, inside.bottom};
  RECT arrowArea = controls::drawScrollButton(dc, button, state.dropped);
  controls::drawArrow(dc, arrowArea, controls::ArrowDir::Down, enabled);

  RECT text{inside.left + 1, inside.top + 1, button.left - 1, inside.bottom - 1};
  // While the list is open the highlight is shown there, so the field drops its selection colour
  // and focus frame.
  bool showFocus = state.focused && !state.dropped;
  if (showFocus) controls::fillSolid(dc, text, controls::kSelection);
  if (state.selected >= 0) {
    const std::string& item = state.items[static_cast<size_t>(state.selected)];
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, !enabled ? controls::kGrayText : showFocus ? controls::kSelectionText : controls::kBlack);
    RECT line = text;
    line.left += 1;
    // DT_NOPREFIX shows an ampersand in an entry literally, as in the list's rows.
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
    const RECT bar = barRect(list);
    right = bar.left;
    const controls::ScrollBarLook look = controls::withPress(barLook(state), state.barPress);
    // The layout takes look.pos, the position after the press has been applied, and not state.top,
    // so thumb and look agree.
    controls::paintScrollBar(dc, bar, look, barLayout(list, state, look.pos));
  }
  // Starts at the first visible entry and ends at the last entry or the lower border. Rows stop at
  // the bar's left edge when there is one.
  for (int index = state.top, y = inside.top; index < n && y < inside.bottom; ++index, y += height) {
    drawRow(dc, state, index, RECT{inside.left, y, right, y + height}, index == state.highlighted);
  }
}

}  // namespace platform::user::combo
