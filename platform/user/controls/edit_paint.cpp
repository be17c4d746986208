// Drawing the single-line edit field: sunken edge, white field, text, selection and caret.
#include <algorithm>
#include <string>

#include "user/controls/edit.h"
#include "user/controls/control_common.h"
#include "user/controls/draw3d.h"

namespace platform::user::edit {

namespace controls = platform::user::controls;

namespace {

// Measures the font selected in dc at the moment, so paintEdit calls it while its FontScope is
// alive.
int fontHeight(HDC dc) {
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  return metrics.tmHeight;
}

}  // namespace

RECT textArea(HWND hwnd, const EditState& state) {
  RECT r = controls::clientRect(hwnd);
  // Makes room for the two rings of drawSunken; the inset here and the edge drawn there must stay
  // equal.
  if (state.sunken) r = controls::inset(r, 2, 2);
  r.left += kTextMargin;
  r.right -= kTextMargin;
  return r;
}

// With a width of 99 and no scroll, a caret at 150 sets scrollX to 150 - 99 + 24 = 75. Moving back
// to 60 then gives 60 - 24 = 36, so some text shows on either side of the caret.
void keepCaretVisible(HWND hwnd, EditState& state) {
  if (!(state.style & ES_AUTOHSCROLL)) {
    state.scrollX = 0;
    return;
  }
  RECT area = textArea(hwnd, state);
  int width = area.right - area.left - 1;
  int caret = state.model.xOf(state.model.caret());
  // Jump by a quarter of the field, as the era's fields did, rather than pixel by pixel.
  if (caret - state.scrollX > width) state.scrollX = caret - width + width / 4;
  if (caret < state.scrollX) state.scrollX = std::max(0, caret - width / 4);
}

void paintEdit(HWND hwnd, HDC dc, const EditState& state) {
  controls::FontScope fontScope(dc, state.font);
  RECT client = controls::clientRect(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  // The field is white while it can be edited; grey when disabled, as the era's 3-D style drew it.
  COLORREF field = enabled && !(state.style & ES_READONLY) ? controls::kWhite : controls::kFace;
  HBRUSH brush = controls::controlColors(hwnd, dc, CTLCOLOR_EDIT, field);
  // Read after controlColors, so a text colour chosen by the parent is kept while the field is
  // enabled.
  COLORREF textColor = enabled ? GetTextColor(dc) : controls::kGrayText;
  RECT inside = client;
  if (state.sunken) inside = controls::drawSunken(dc, client);
  FillRect(dc, &inside, brush);

  RECT area = textArea(hwnd, state);
  // From here area.left is where character 0 would be, possibly left of the field.
  area.left -= state.scrollX;
  const std::string& text = state.model.text();
  int top = area.top + ((area.bottom - area.top) - fontHeight(dc)) / 2;
  // A font taller than the field is aligned to the top instead of starting above it.
  if (top < area.top) top = area.top;
  // Keeps scrolled or overlong text off the sunken edge.
  IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColor);
  std::string shown = text;
  // One star per byte, so the selection's indices are valid in `shown` as well.
  if (state.style & ES_PASSWORD) shown.assign(text.size(), '*');
  TextOut(dc, area.left, top, shown.c_str(), static_cast<int>(shown.size()));

  auto [first, last] = state.model.selection();
  if (state.focused && first != last) {
    int x0 = area.left + state.model.xOf(first);
    int x1 = area.left + state.model.xOf(last);
    RECT band{x0, top, x1, top + fontHeight(dc)};
    // The band covers the text drawn above, and the selected part is then drawn again in its own
    // colour.
    controls::fillSolid(dc, band, controls::kSelection);
    SetTextColor(dc, controls::kSelectionText);
    TextOut(dc, x0, top, shown.c_str() + first, last - first);
  }
  if (state.focused) {
    int x = area.left + state.model.xOf(state.model.caret());
    controls::vline(dc, x, top, top + fontHeight(dc), controls::kBlack);
  }
}

}  // namespace platform::user::edit
