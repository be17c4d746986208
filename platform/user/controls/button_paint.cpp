// Pictures of the "button" class in the grey three-dimensional style.
#include <cmath>
#include <string>

#include "user/controls/button.h"
#include "user/controls/draw3d.h"

namespace platform::user::controls {

namespace {

// Paints a button window from its ButtonState. drawButton is the entry: it looks up the state,
// picks a picture by the button type in the window style and runs it between SaveDC and RestoreDC,
// so the helpers may change colours and modes freely. Push buttons, check boxes and radio buttons
// clear the client area first, then draw the frame or mark, the label and, when focused, the focus
// frame. An owner-drawn button draws nothing itself but sends a filled DRAWITEMSTRUCT to its
// parent. The state is only read here.
constexpr int kBoxSize = 13;  // check box and radio button, VGA

// Text beyond 255 characters is cut by the buffer size. The buffer starts zeroed, so a window
// without text gives an empty string.
std::string windowText(HWND hwnd) {
  char buffer[256] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

// The parent paints straight onto dc during SendMessage, so di can live on the stack. Without a
// parent nothing is drawn.
void drawOwner(HWND hwnd, HDC dc, const ButtonState& s, UINT action) {
  DRAWITEMSTRUCT di{};
  di.CtlType = ODT_BUTTON;
  di.CtlID = static_cast<UINT>(controlId(hwnd));
  di.itemID = 0;
  di.itemAction = action;
  di.itemState = (buttonShowsPressed(s) ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) |
                 (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  di.hwndItem = hwnd;
  di.hDC = dc;
  di.rcItem = clientRect(hwnd);
  di.itemData = 0;
  if (const HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(di.CtlID), reinterpret_cast<LPARAM>(&di));
  }
}

void drawLabel(HWND hwnd, HDC dc, RECT r, UINT format) {
  const std::string text = windowText(hwnd);
  SetBkMode(dc, TRANSPARENT);
  if (IsWindowEnabled(hwnd)) {
    DrawText(dc, text.c_str(), -1, &r, format);
    return;
  }
  // Disabled: grey text with a white etch below right.
  const COLORREF old = SetTextColor(dc, kHighlight);
  // The white copy goes first so that the grey text, drawn afterwards in the unshifted rectangle,
  // lies on top of it. The old colour is put back for the caller.
  RECT etch{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
  DrawText(dc, text.c_str(), -1, &etch, format);
  SetTextColor(dc, kGrayText);
  DrawText(dc, text.c_str(), -1, &r, format);
  SetTextColor(dc, old);
}

// The label's bounding box when drawn with format in r.
RECT labelBox(HDC dc, const std::string& text, RECT r, UINT format) {
  RECT calc = r;
  // DT_CALCRECT only measures. The centring flags are removed because the position is worked out
  // below from the size alone. Empty text is measured as one space, so the box keeps the height of
  // a line.
  DrawText(dc, text.empty() ? " " : text.c_str(), -1, &calc, (format & ~(DT_CENTER | DT_VCENTER)) | DT_CALCRECT);
  const int w = calc.right - calc.left;
  const int h = calc.bottom - calc.top;
  RECT box{r.left, r.top, r.left + w, r.top + h};
  // With r 100 wide and 20 high and text of 40 by 13, centring both ways gives left 30 and top 3,
  // so the box is 30, 3, 70, 16.
  if (format & DT_CENTER) box.left = r.left + (r.right - r.left - w) / 2;
  if (format & DT_VCENTER) box.top = r.top + (r.bottom - r.top - h) / 2;
  box.right = box.left + w;
  box.bottom = box.top + h;
  return box;
}

void drawPush(HWND hwnd, HDC dc, const ButtonState& s, bool isDefault) {
  const RECT client = clientRect(hwnd);
  const HBRUSH back = controlColors(hwnd, dc, CTLCOLOR_BTN, kFace);
  FillRect(dc, &client, back);  // shows in the cut corners
  const bool pressed = buttonShowsPressed(s);
  RECT face = drawPushButtonFrame(dc, client, isDefault, pressed);
  // Label and focus frame both move one pixel right and down while pressed, so the whole face
  // seems to sink.
  if (pressed) face = RECT{face.left + 1, face.top + 1, face.right + 1, face.bottom + 1};
  // The font has to be selected before drawLabel, which draws with whatever font and text colour
  // dc holds.
  FontScope font(dc, s.font);
  SetTextColor(dc, kBlack);
  drawLabel(hwnd, dc, face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (s.focused) {
    RECT focus = inset(client, 4, 4);
    if (pressed) focus = RECT{focus.left + 1, focus.top + 1, focus.right + 1, focus.bottom + 1};
    drawFocusFrame(dc, focus);
  }
}

void drawCheckBox(HDC dc, const RECT& box, UINT check, bool pressed, bool enabled) {
  const RECT in = drawSunken(dc, box);
  // The well is white only for an enabled, unpressed box that is not indeterminate; the other
  // cases use the face colour.
  fillSolid(dc, in, pressed || check == 2 || !enabled ? kFace : kWhite);
  if (check == 0) return;
  // A tick: a short stroke down then a long stroke up, two pixels thick.
  const COLORREF ink = enabled && check == 1 ? kBlack : kGrayText;
  const int x0 = in.left + 1;
  const int y0 = in.top + 3;
  for (int i = 0; i < 7; ++i) {
    // For i from 0 to 6 the offsets from y0 are 0, 1, 2, 3, 2, 1, 0, so the lowest point is in the
    // fourth column.
    const int y = i < 3 ? y0 + i : y0 + 4 - (i - 2);
    vline(dc, x0 + i, y, y + 3, ink);
  }
}

void drawRadio(HDC dc, const RECT& box, UINT check, bool pressed, bool enabled) {
  // A circle 12 pixels across: outer ring shadow / highlight, inner ring black / face, white well.
  const double c = 5.5;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // The centre 5.5 lies midway between pixels 0 and 11, which keeps the circle symmetric.
      // Along row 5, column 0 is 5.52 away (outer ring), column 1 is 4.53 (inner ring), columns 2
      // and 3 are well, and 4 to 7 are the dot when checked.
      const double d = std::hypot(x - c, y - c);
      // Splits the rings along the diagonal for light from the upper left; pixels exactly on it,
      // where x + y is 11, count as lower right.
      const bool upperLeft = x + y < 11;
      COLORREF color;
      if (d <= 4.2) {
        color = pressed || !enabled ? kFace : kWhite;
        if (check && d <= 1.9) color = enabled ? kBlack : kGrayText;
      } else if (d <= 5.2) {
        color = upperLeft ? kBlack : kFace;
      } else if (d <= 6.2) {
        color = upperLeft ? kShadow : kHighlight;
      } else {
        // Corner pixels, such as 0, 0 at distance 7.78, keep the background already filled in.
        continue;
      }
      SetPixel(dc, box.left + x, box.top + y, color);
    }
  }
}

void drawCheckOrRadio(HWND hwnd, HDC dc, const ButtonState& s, bool radio) {
  const RECT client = clientRect(hwnd);
  const HBRUSH back = controlColors(hwnd, dc, CTLCOLOR_BTN, kFace);
  FillRect(dc, &client, back);
  const bool leftText = (GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
  // In a client area 20 high the box starts at 3 and ends at 16; an odd pixel left over goes below
  // it.
  const int boxTop = client.top + (client.bottom - client.top - kBoxSize) / 2;
  const int boxLeft = leftText ? client.right - kBoxSize : client.left;
  const RECT box{boxLeft, boxTop, boxLeft + kBoxSize, boxTop + kBoxSize};
  const bool enabled = IsWindowEnabled(hwnd) != 0;
  if (radio) {
    drawRadio(dc, box, s.check, buttonShowsPressed(s), enabled);
  } else {
    drawCheckBox(dc, box, s.check, buttonShowsPressed(s), enabled);
  }
  // From here on the label colour is whatever dc already holds, since no text colour is set as
  // drawPush does. The font must stay selected until labelBox has measured, or the focus frame
  // would not fit the text.
  FontScope font(dc, s.font);
  RECT text = client;
  if (leftText) {
    text.right = box.left - 4;
  } else {
    text.left = box.right + 4;
  }
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  drawLabel(hwnd, dc, text, format);
  if (s.focused) {
    // The focus frame hugs the label and not the client area, widened by one pixel on each side
    // and kept above the client's lower edge.
    RECT focus = labelBox(dc, windowText(hwnd), text, format);
    focus = RECT{focus.left - 1, focus.top, focus.right + 1, focus.bottom};
    if (focus.bottom > client.bottom) focus.bottom = client.bottom;
    drawFocusFrame(dc, focus);
  }
}

void drawGroupBox(HWND hwnd, HDC dc, const ButtonState& s) {
  const RECT client = clientRect(hwnd);
  FontScope font(dc, s.font);
  TEXTMETRIC tm{};
  // Must follow the font selection, because the caption height decides where the frame's top line
  // runs: a height of 16 puts it 8 pixels down.
  GetTextMetrics(dc, &tm);
  const std::string text = windowText(hwnd);
  // An etched frame: a shadow line with a highlight line one pixel inside and below it. The frame
  // runs through the middle of the caption line; the inside is left to the controls it groups.
  const int top = client.top + (text.empty() ? 0 : tm.tmHeight / 2);
  const RECT outer{client.left, top, client.right - 1, client.bottom - 1};
  const HBRUSH back = controlColors(hwnd, dc, CTLCOLOR_BTN, kFace);
  FrameRect(dc, &outer, cachedBrush(kShadow));
  const RECT white{client.left + 1, top + 1, client.right, client.bottom};
  hline(dc, white.left, white.right - 1, white.top, kHighlight);
  vline(dc, white.left, white.top, white.bottom - 1, kHighlight);
  hline(dc, client.left, client.right, client.bottom - 1, kHighlight);
  vline(dc, client.right - 1, top, client.bottom, kHighlight);
  if (text.empty()) return;
  RECT label{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
  RECT box = labelBox(dc, text, label, DT_LEFT | DT_SINGLELINE);
  box.left -= 2;
  box.right += 2;
  // The label may reach to 8 pixels from the right edge and the gap adds 2, so the gap stops 6
  // pixels short and the frame's corner stays whole.
  if (box.right > client.right - 6) box.right = client.right - 6;
  // Wipes the stretch of frame behind the caption. It has to come after the frame lines and before
  // the label.
  FillRect(dc, &box, back);
  drawLabel(hwnd, dc, label, DT_LEFT | DT_SINGLELINE);
}

}  // namespace

void drawButton(HWND hwnd, HDC dc, UINT odAction) {
  const ButtonState* s = buttonState(hwnd);
  if (!s || !dc) return;
  const int saved = SaveDC(dc);
  // The low four style bits hold the button type; the higher ones are flags such as BS_LEFTTEXT.
  // Types not listed, BS_PUSHBUTTON among them, are drawn as plain push buttons.
  switch (static_cast<UINT>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F) {
    case BS_OWNERDRAW: drawOwner(hwnd, dc, *s, odAction); break;
    case BS_DEFPUSHBUTTON: drawPush(hwnd, dc, *s, true); break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: drawCheckOrRadio(hwnd, dc, *s, false); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: drawCheckOrRadio(hwnd, dc, *s, true); break;
    case BS_GROUPBOX: drawGroupBox(hwnd, dc, *s); break;
    default: drawPush(hwnd, dc, *s, false); break;
  }
  RestoreDC(dc, saved);
}

}  // namespace platform::user::controls
