// The "button" class: push buttons, the default push button, owner-drawn buttons, group boxes,
// check boxes and radio buttons. Input (mouse press tracking, Space) is here; the pictures are
// in button_paint.cpp.
#include "user/controls/button.h"

#include "user/controls/control_common.h"

namespace platform::user::controls {

namespace {

// An entry lives from WM_CREATE to WM_DESTROY, so a null find means the window isn't a live
// button. Code that may have run other handlers has to look its entry up again.
StateMap<ButtonState> buttons;

// The type is the low four bits of the style, read afresh each time so that BM_SETSTYLE takes
// effect at once.
UINT buttonType(HWND hwnd) { return static_cast<UINT>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

bool isCheckType(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool isRadioType(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Mouse, Space and BM_SETSTATE each hold the button down on their own; it looks raised only when
// all three have let go.
bool showsPressed(const ButtonState& s) { return s.mouse.pressed || s.spaceDown || s.highlighted; }

// Redraws at once what changed: owner-drawn buttons get the matching action, the others paint
// through WM_PAINT.
void redraw(HWND hwnd, UINT odAction) {
  // Drawn directly, because WM_PAINT passes ODA_DRAWENTIRE and the specific action would be lost.
  if (buttonType(hwnd) == BS_OWNERDRAW) {
    WindowDC dc(hwnd);
    if (dc.dc()) drawButton(hwnd, dc.dc(), odAction);
    return;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  // Paints now instead of when the queue empties, so a release is visible before the parent
  // handles the click.
  UpdateWindow(hwnd);
}

// Auto radio buttons uncheck the other auto radio buttons of their group: the siblings from the
// nearest one at or before this button that has WS_GROUP up to the next one with WS_GROUP.
void uncheckGroupSiblings(HWND hwnd) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  HWND first = hwnd;
  // Without any WS_GROUP on the way back, the group starts at the parent's first child.
  while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
    const HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    // The first button normally carries WS_GROUP itself and must not end the walk. For A (group),
    // B, C, D (group), a click on C unchecks A and B and stops at D.
    if (w != first && (GetWindowLong(w, GWL_STYLE) & WS_GROUP)) break;
    // The style's low bits mean something else in other window classes, so the state entry proves
    // that the sibling is a button.
    if (w != hwnd && buttons.find(w) && buttonType(w) == BS_AUTORADIOBUTTON) {
      SendMessage(w, BM_SETCHECK, 0, 0);
    }
  }
}

void click(HWND hwnd) {
  const UINT type = buttonType(hwnd);
  // Auto types change their check before the parent hears of the click, so its handler reads the
  // new state. The other types leave the check to the parent.
  if (ButtonState* s = buttons.find(hwnd)) {
    if (type == BS_AUTOCHECKBOX) {
      SendMessage(hwnd, BM_SETCHECK, s->check ? 0 : 1, 0);
    } else if (type == BS_AUTO3STATE) {
      // Cycles 0, 1, 2 and back to 0.
      SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((s->check + 1) % 3), 0);
    } else if (type == BS_AUTORADIOBUTTON) {
      SendMessage(hwnd, BM_SETCHECK, 1, 0);
      uncheckGroupSiblings(hwnd);
    }
  }
  // The parent may destroy this button while handling the command: nothing touches it after.
  notifyParent(hwnd, BN_CLICKED);
}

LRESULT onMouseDown(HWND hwnd) {
  if (buttonType(hwnd) == BS_GROUPBOX || !IsWindowEnabled(hwnd)) return 0;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  ButtonState* s = buttons.find(hwnd);  // focus handling may have destroyed the button
  if (!s) return 0;
  s->mouse.begin(hwnd);
  redraw(hwnd, ODA_SELECT);
  return 0;
}

LRESULT onMouseMove(HWND hwnd, ButtonState& s, LPARAM lParam) {
  if (s.mouse.move(pointIn(clientRect(hwnd), mouseX(lParam), mouseY(lParam)))) redraw(hwnd, ODA_SELECT);
  return 0;
}

LRESULT onMouseUp(HWND hwnd, ButtonState& s, LPARAM lParam) {
  if (!s.mouse.tracking) return 0;
  // Read before end() finishes the press; the button needs a redraw only if it was shown down.
  const bool wasPressed = s.mouse.pressed;
  const bool clicked = s.mouse.end(pointIn(clientRect(hwnd), mouseX(lParam), mouseY(lParam)));
  if (wasPressed) redraw(hwnd, ODA_SELECT);
  // Comes last, with the result held in a local, since s may be gone once the parent has been
  // told.
  if (clicked) click(hwnd);
  return 0;
}

LRESULT onKeyDown(HWND hwnd, ButtonState& s, WPARAM key) {
  if (key != VK_SPACE || buttonType(hwnd) == BS_GROUPBOX) return 0;
  if (!s.spaceDown) {  // auto-repeated key-downs change nothing
    s.spaceDown = true;
    redraw(hwnd, ODA_SELECT);
  }
  return 0;
}

LRESULT onKeyUp(HWND hwnd, ButtonState& s, WPARAM key) {
  // A key-up counts only after a key-down seen here; losing the focus in between clears spaceDown,
  // so no click follows.
  if (key != VK_SPACE || !s.spaceDown) return 0;
  // Cleared before the redraw, or the button would still be drawn as pressed.
  s.spaceDown = false;
  redraw(hwnd, ODA_SELECT);
  click(hwnd);
  return 0;
}

LRESULT onFocus(HWND hwnd, ButtonState& s, bool gained) {
  s.focused = gained;
  if (!gained) {
    // Taken before the three flags are cleared, as it decides whether the look changes. An
    // owner-drawn button then gets ODA_SELECT for the release and ODA_FOCUS for the focus as
    // separate actions.
    const bool wasPressed = showsPressed(s);
    s.spaceDown = false;
    s.mouse.cancel();
    s.highlighted = false;
    if (wasPressed) redraw(hwnd, ODA_SELECT);
  }
  redraw(hwnd, ODA_FOCUS);
  return 0;
}

// Tells the dialog manager how to treat the button, such as which push button is the default.
// Owner-drawn buttons answer like plain push buttons; check boxes take the default branch.
LRESULT dialogCode(HWND hwnd) {
  switch (buttonType(hwnd)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT onSetCheck(HWND hwnd, ButtonState& s, WPARAM value) {
  const UINT type = buttonType(hwnd);
  if (!isCheckType(type) && !isRadioType(type)) return 0;
  const UINT limit = (type == BS_3STATE || type == BS_AUTO3STATE) ? 2 : 1;
  // Values too high are clamped: 5 becomes 1 for a check box and 2 for a three-state one. The
  // parent isn't notified, so click and uncheckGroupSiblings can send this message without causing
  // further clicks.
  const UINT check = value > limit ? limit : value;
  if (check != s.check) {
    s.check = check;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  return 0;
}

LRESULT onSetStyle(HWND hwnd, WPARAM style, LPARAM redrawNow) {
  const LONG old = GetWindowLong(hwnd, GWL_STYLE);
  // Swaps the type bits only; WS_GROUP and the other style bits stay.
  SetWindowLong(hwnd, GWL_STYLE, (old & ~0x0FL) | (static_cast<LONG>(style) & 0x0F));
  if (redrawNow) InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    buttons.create(hwnd);
    return 0;
  }
  ButtonState* s = buttons.find(hwnd);
  // Covers messages that arrive before WM_CREATE or after WM_DESTROY, when there is no state to
  // use.
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      // Must precede the erase, which ends the life of s.
      if (s->mouse.tracking) ReleaseCapture();
      buttons.erase(hwnd);
      return 0;
    case WM_PAINT: {
      PaintScope paint(hwnd);
      drawButton(hwnd, paint.dc(), ODA_DRAWENTIRE);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives as this message;
    // unhandled, that press would be lost.
    case WM_LBUTTONDBLCLK: return onMouseDown(hwnd);
    case WM_MOUSEMOVE: return onMouseMove(hwnd, *s, lParam);
    case WM_LBUTTONUP: return onMouseUp(hwnd, *s, lParam);
    case WM_CANCELMODE:
      // Drops the press without a click.
      if (s->mouse.tracking) {
        s->mouse.cancel();
        redraw(hwnd, ODA_SELECT);
      }
      return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, wParam);
    case WM_KEYUP: return onKeyUp(hwnd, *s, wParam);
    case WM_SETFOCUS: return onFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return onFocus(hwnd, *s, false);
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT: {
      // The default handler stores the text first, so the repaint shows the new caption.
      const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return s->font;
    case WM_GETDLGCODE: return dialogCode(hwnd);
    case WM_NCHITTEST:
      // A group box lets clicks through to what lies under it.
      return buttonType(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProc(hwnd, msg, wParam, lParam);
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: return onSetCheck(hwnd, *s, wParam);
    case BM_GETSTATE:
      // The check value fills the low two bits: checked, pressed and focused give 1 + 4 + 8 = 13.
      return static_cast<LRESULT>(s->check | (showsPressed(*s) ? 0x04u : 0u) | (s->focused ? 0x08u : 0u));
    case BM_SETSTATE:
      // Repeating the same state draws nothing.
      if (s->highlighted != (wParam != 0)) {
        s->highlighted = wParam != 0;
        redraw(hwnd, ODA_SELECT);
      }
      return 0;
    case BM_SETSTYLE: return onSetStyle(hwnd, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Null for a window that isn't a live button.
const ButtonState* buttonState(HWND hwnd) { return buttons.find(hwnd); }

bool buttonShowsPressed(const ButtonState& s) { return showsPressed(s); }

void registerButtonClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = buttonProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "button";
  RegisterClass(&wc);
}

}  // namespace platform::user::controls
