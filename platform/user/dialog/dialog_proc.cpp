// The dialog class's window procedure: the dialog procedure first, then the default dialog
// handling (grey face, focus kept across activation, default button, Close as Cancel).
#include "dialog_state.h"
#include "user/controls/control_common.h"
#include "user/controls/draw3d.h"

namespace platform::user::dialog {

namespace {

namespace controls = platform::user::controls;

// The default push button's id: DM_SETDEFID's, else the first BS_DEFPUSHBUTTON child's.
WORD defaultButtonId(HWND dialog, const DialogState& state) {
  if (state.defaultId) return state.defaultId;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return static_cast<WORD>(GetDlgCtrlID(child));
  }
  return 0;
}

void setDefaultButton(HWND dialog, DialogState& state, WORD id) {
  // The thick frame moves with the default: the old one becomes a plain push button.
  WORD old = defaultButtonId(dialog, state);
  HWND oldButton = old ? GetDlgItem(dialog, old) : 0;
  if (oldButton && old != id && (SendMessage(oldButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
    SendMessage(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
  HWND newButton = GetDlgItem(dialog, id);
  if (newButton && (SendMessage(newButton, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
    SendMessage(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
  state.defaultId = id;
}

constexpr UINT kPushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

LRESULT defaultHandling(HWND dialog, DialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(dialog, &r);
      controls::fillSolid(static_cast<HDC>(wParam), r, controls::kFace);
      return 1;
    }
    case WM_CTLCOLOR:
      // 0: each control takes its own colours of the grey style (white fields, grey faces).
      return 0;
    case WM_CLOSE: {
      // Close from the system menu acts as Cancel, unless Cancel is there and disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel)) {
        PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (wParam == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) state.lastFocus = focus;
      } else if (state.lastFocus && IsWindow(state.lastFocus)) {
        SetFocus(state.lastFocus);
      }
      return 0;
    case WM_SETFOCUS: {
      HWND target = state.lastFocus && IsWindow(state.lastFocus) ? state.lastFocus : GetNextDlgTabItem(dialog, 0, FALSE);
      if (target) focusControl(target);
      return 0;
    }
    case DM_GETDEFID: {
      WORD id = defaultButtonId(dialog, state);
      return id ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      setDefaultButton(dialog, state, wParam);
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(lParam) ? static_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(dialog, GetFocus(), wParam ? TRUE : FALSE);
      focusControl(target);
      return 0;
    }
    case WM_GETFONT:
      return state.font;
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

}  // namespace

void showDefaultFor(HWND dialog, HWND focus) {
  DialogState* state = stateOf(dialog);
  if (!state) return;
  bool focusIsButton = focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & kPushButton);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    UINT code = static_cast<UINT>(SendMessage(child, WM_GETDLGCODE, 0, 0));
    if (!(code & kPushButton)) continue;
    bool wanted = focusIsButton ? child == focus : GetDlgCtrlID(child) == state->defaultId;
    bool shown = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (wanted != shown) SendMessage(child, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

LRESULT dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = stateOf(dialog);
  if (!state) return DefWindowProc(dialog, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    forget(dialog);
    return DefWindowProc(dialog, message, wParam, lParam);
  }
  if (state->proc) {
    BOOL handled = state->proc(dialog, message, wParam, lParam);
    // The procedure may have destroyed the dialog.
    state = stateOf(dialog);
    if (!state) return handled;
    if (handled) {
      // These messages return their value through the procedure's result.
      if (message == WM_CTLCOLOR || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
          message == WM_CHARTOITEM || message == WM_QUERYDRAGICON || message == WM_INITDIALOG) {
        return handled;
      }
      return 0;
    }
  }
  return defaultHandling(dialog, *state, message, wParam, lParam);
}

}  // namespace platform::user::dialog
