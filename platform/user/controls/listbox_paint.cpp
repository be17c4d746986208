// The list box's picture: white rows, the selected row in navy with white text, a dotted focus
// rectangle on the selected (or first) row while the list has the focus.
#include <string>

#include "user/controls/control_common.h"
#include "user/controls/draw3d.h"
#include "user/controls/listbox_state.h"

namespace platform::user::controls {

namespace {
constexpr int kTextMargin = 2;
}

RECT itemRect(HWND hwnd, const ListBoxState& s, int index) {
  const RECT client = clientRect(hwnd);
  const int top = (index - s.model.topIndex) * s.model.itemHeight;
  return RECT{client.left, top, client.right, top + s.model.itemHeight};
}

void paintListBox(HWND hwnd, HDC dc, const ListBoxState& s) {
  const int saved = SaveDC(dc);
  const RECT client = clientRect(hwnd);
  const HBRUSH back = controlColors(hwnd, dc, CTLCOLOR_LISTBOX, kWhite);
  FillRect(dc, &client, back);
  const COLORREF text = IsWindowEnabled(hwnd) ? GetTextColor(dc) : kGrayText;
  FontScope font(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  const bool tabs = (GetWindowLong(hwnd, GWL_STYLE) & LBS_USETABSTOPS) != 0;
  const std::vector<int> stops = tabStopPixels(s.tabStops, s.tabUnit);

  const int count = static_cast<int>(s.model.items.size());
  const int last = std::min(count, s.model.topIndex + shownRows(s.model));
  for (int i = s.model.topIndex; i < last; ++i) {
    const RECT r = itemRect(hwnd, s, i);
    const bool selected = i == s.model.curSel;
    if (selected) fillSolid(dc, r, kSelection);
    SetTextColor(dc, selected ? kSelectionText : text);
    const std::string& row = s.model.items[static_cast<std::size_t>(i)].text;
    const int x = r.left + kTextMargin;
    if (tabs) {
      // Tab stops count from the item's edge, not from the text after the margin.
      TabbedTextOut(dc, x, r.top, row.c_str(), static_cast<int>(row.size()), static_cast<int>(stops.size()),
                    stops.data(), r.left);
    } else {
      TextOut(dc, x, r.top, row.c_str(), static_cast<int>(row.size()));
    }
  }
  if (s.focused) {
    const int caret = s.model.curSel >= 0 ? s.model.curSel : 0;
    if (caret >= s.model.topIndex && caret < last) {
      const RECT r = itemRect(hwnd, s, caret);
      DrawFocusRect(dc, &r);
    } else if (count == 0) {
      RECT r{client.left, client.top, client.right, client.top + s.model.itemHeight};
      DrawFocusRect(dc, &r);
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace platform::user::controls
