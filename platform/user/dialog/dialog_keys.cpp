// The dialog keyboard: Tab order, arrow keys inside groups, Enter, Escape and mnemonics.
#include <cctype>
#include <vector>

#include "dialog_state.h"

namespace platform::user::dialog {

namespace {

DWORD styleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }
// The control's own visibility: the dialog may not be shown yet (WM_INITDIALOG's first stop).
bool canFocus(HWND control) { return (styleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }
UINT codeOf(HWND control) { return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)) : 0; }

std::vector<HWND> childrenOf(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  return children;
}

// The control of dialog that holds (or contains) window.
HWND directChild(HWND dialog, HWND window) {
  while (window && GetParent(window) != dialog) window = GetParent(window);
  return window;
}

// Sends the click of a button as the mouse would: the button checks itself when it is an auto
// check box or radio button, and tells the dialog.
void clickButton(HWND button) {
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
}

// Tabbing into a radio group lands on its checked button.
HWND checkedInGroup(HWND dialog, HWND first) {
  HWND button = first;
  do {
    if ((codeOf(button) & DLGC_RADIOBUTTON) && SendMessage(button, BM_GETCHECK, 0, 0)) return button;
    button = GetNextDlgGroupItem(dialog, button, FALSE);
  } while (button && button != first);
  return first;
}

WORD commandOfEnter(HWND dialog, HWND focus) {
  UINT code = codeOf(focus);
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) return static_cast<WORD>(GetDlgCtrlID(focus));
  LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : IDOK;
}

void sendCommand(HWND dialog, WORD id) {
  HWND control = GetDlgItem(dialog, id);
  if (control && !IsWindowEnabled(control)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control, BN_CLICKED));
}

// The character marked with '&' in text, lower case; 0 when there is none.
char mnemonicOf(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

// Alt+letter (or the letter alone where the focus takes no characters): a button with that
// mnemonic is clicked; a label gives the focus to the next control that can take it.
bool handleMnemonic(HWND dialog, char typed) {
  char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
  if (!wanted) return false;
  std::vector<HWND> children = childrenOf(dialog);
  for (size_t i = 0; i < children.size(); ++i) {
    HWND child = children[i];
    char text[256];
    GetWindowText(child, text, sizeof text);
    if (!(styleOf(child) & WS_VISIBLE) || mnemonicOf(text) != wanted) continue;
    UINT code = codeOf(child);
    if (code & DLGC_STATIC) {
      for (size_t j = i + 1; j < children.size(); ++j) {
        if (canFocus(children[j]) && !(codeOf(children[j]) & DLGC_STATIC)) {
          focusControl(children[j]);
          return true;
        }
      }
      return true;
    }
    if (!IsWindowEnabled(child)) continue;
    if (code & DLGC_BUTTON || code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        sendCommand(dialog, static_cast<WORD>(GetDlgCtrlID(child)));
      } else {
        SetFocus(child);
        clickButton(child);
      }
      return true;
    }
    focusControl(child);
    return true;
  }
  return false;
}

bool onKeyDown(HWND dialog, MSG* msg) {
  HWND focus = msg->hwnd;
  UINT code = codeOf(focus);
  if (code & DLGC_WANTALLKEYS) return false;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(dialog, directChild(dialog, focus), shift ? TRUE : FALSE);
      if (next && (codeOf(next) & DLGC_RADIOBUTTON)) next = checkedInGroup(dialog, next);
      if (next) focusControl(next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(dialog, directChild(dialog, focus), previous ? TRUE : FALSE);
      if (!next || next == directChild(dialog, focus)) return true;
      SetFocus(next);
      showDefaultFor(dialog, next);
      // Moving onto a radio button of the group chooses it.
      if (codeOf(next) & DLGC_RADIOBUTTON) clickButton(next);
      return true;
    }
    case VK_RETURN:
      sendCommand(dialog, commandOfEnter(dialog, focus));
      return true;
    case VK_ESCAPE:
      sendCommand(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

}  // namespace

}  // namespace platform::user::dialog

namespace dlg = platform::user::dialog;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = dlg::childrenOf(dialog);
  if (children.empty()) return 0;
  int count = static_cast<int>(children.size());
  int start = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i] == control) start = i;
  }
  int step = previous ? -1 : 1;
  if (start < 0) start = previous ? 0 : count - 1;  // from nothing: the first (or last) stop
  for (int n = 1; n <= count; ++n) {
    HWND candidate = children[static_cast<size_t>(((start + step * n) % count + count) % count)];
    if ((dlg::styleOf(candidate) & WS_TABSTOP) && dlg::canFocus(candidate)) return candidate;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = dlg::childrenOf(dialog);
  int count = static_cast<int>(children.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i] == control) at = i;
  }
  if (at < 0) return 0;
  // A group runs from a control with WS_GROUP up to the control before the next WS_GROUP.
  int first = at;
  while (first > 0 && !(dlg::styleOf(children[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < count && !(dlg::styleOf(children[static_cast<size_t>(last + 1)]) & WS_GROUP)) ++last;
  int size = last - first + 1;
  int step = previous ? -1 : 1;
  for (int n = 1; n <= size; ++n) {
    int index = first + (((at - first) + step * n) % size + size) % size;
    HWND candidate = children[static_cast<size_t>(index)];
    if (dlg::canFocus(candidate) && !(dlg::codeOf(candidate) & DLGC_STATIC)) return candidate;
  }
  return control;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!dialog || !msg || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
      if (dlg::onKeyDown(dialog, msg)) return TRUE;
      break;
    case WM_CHAR: {
      UINT code = dlg::codeOf(msg->hwnd);
      char c = static_cast<char>(msg->wParam);
      bool control = c == '\t' || c == '\r' || c == 0x1B;
      if (control && !(code & DLGC_WANTALLKEYS)) return TRUE;  // the key-down did the work
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && !control && dlg::handleMnemonic(dialog, c)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (dlg::handleMnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
      break;
    default:
      break;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
