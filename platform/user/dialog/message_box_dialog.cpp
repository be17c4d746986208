// MessageBox built at run time: measure the text, lay out icon, text and buttons, run modally.
#include "message_box_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_state.h"
#include "host/host.h"
#include "platform/dialogs.h"

namespace platform::user::dialog {

namespace {

// Runs a message box as a modal dialog whose controls are created at run time.
// showMessageBoxDialog fills a Box on its stack and passes its address as the dialog parameter; on
// WM_INITDIALOG boxProc stores that address and calls layOut, which measures the text, creates the
// controls and sizes the window. WM_COMMAND then ends the dialog with a button's id. The Box has
// to live as long as the modal loop, and it does, since the call returns after the loop.
constexpr int kTextId = 0xFFFF;  // the static text (-1)
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;
constexpr int kMaxTextWidth = 400;

struct Button {
  int id;
  const char* label;
};

// The order is the order on screen, and defaultIndex counts in it. Unknown types fall back to OK,
// so the list is never empty and indexing by defaultIndex is valid.
std::vector<Button> buttonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case 2: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case 3: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case 5: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

struct Box {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  std::vector<Button> buttons;
  int defaultIndex;
};

// What Escape (IDCANCEL) means in this box; 0 when it means nothing.
int cancelAnswer(const Box& box) {
  for (const Button& b : box.buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  // With OK alone, Escape answers OK. Yes/No and Abort/Retry/Ignore get 0, so Escape leaves them
  // open.
  return box.buttons.size() == 1 && box.buttons[0].id == IDOK ? IDOK : 0;
}

// DT_CALCRECT draws nothing and adjusts the rectangle to the text, wrapped at kMaxTextWidth.
// DT_NOPREFIX counts an ampersand as an ordinary character, matching SS_NOPREFIX on the static
// control.
SIZE measureText(const std::string& text) {
  HDC dc = CreateCompatibleDC(0);
  RECT r{0, 0, kMaxTextWidth, 0};
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {r.right - r.left, r.bottom - r.top};
}

void layOut(HWND dialog, const Box& box) {
  bool hasIcon = (box.type & MB_ICONMASK) != 0;
  SIZE text = measureText(box.text);
  int textLeft = kMargin + (hasIcon ? kIconSize + kMargin : 0);
  int textTop = kMargin;
  // Centres a short text beside the icon: a 16-pixel line moves down by (32 - 16) / 2 = 8.
  if (hasIcon && text.cy < kIconSize) textTop += (kIconSize - text.cy) / 2;
  int contentHeight = std::max(text.cy, hasIcon ? kIconSize : 0);
  // There is one gap fewer than there are buttons: two buttons need 2 * 84 - 12 = 156 pixels.
  int buttonsWidth = static_cast<int>(box.buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int clientWidth = std::max(textLeft + text.cx + kMargin, buttonsWidth + 2 * kMargin);
  // The era's boxes were never narrower than a short caption needs.
  clientWidth = std::max<int>(clientWidth, static_cast<int>(box.caption.size()) * 7 + 60);
  int buttonTop = kMargin + contentHeight + kMargin;
  int clientHeight = buttonTop + kButtonHeight + kMargin - 4;

  CreateWindow("static", box.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textLeft, textTop,
               text.cx + 1, text.cy, dialog, static_cast<HMENU>(kTextId), 0, nullptr);
  int x = (clientWidth - buttonsWidth) / 2;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    // WS_GROUP on the first button alone makes the row one group for the arrow keys.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                  (static_cast<int>(i) == box.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    CreateWindow("button", box.buttons[i].label, style, x, buttonTop, kButtonWidth, kButtonHeight, dialog,
                 static_cast<HMENU>(static_cast<WORD>(box.buttons[i].id)), 0, nullptr);
    x += kButtonWidth + kButtonGap;
  }

  // Outer size from the client size; centred over the owner, else on the screen.
  RECT outer, client;
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &client);
  // The frame's thickness is the outer size less the client size: a dialog 106 wide with a client
  // width of 100 adds 6.
  int width = clientWidth + (outer.right - outer.left) - client.right;
  int height = clientHeight + (outer.bottom - outer.top) - client.bottom;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (box.owner && IsWindow(box.owner)) GetWindowRect(box.owner, &area);
  // The limit of 0 keeps the caption's left end on the screen when the box is larger than its
  // owner or the owner lies near an edge.
  int left = std::max(0, area.left + ((area.right - area.left) - width) / 2);
  int top = std::max(0, area.top + ((area.bottom - area.top) - height) / 2);
  MoveWindow(dialog, left, top, width, height, FALSE);
}

BOOL boxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The box's description travels in WM_INITDIALOG; the dialog keeps it in its user data.
  Box* box = reinterpret_cast<Box*>(GetWindowLong(dialog, GWL_USERDATA));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<Box*>(lParam);
      SetWindowLong(dialog, GWL_USERDATA, lParam);
      // The buttons must exist before GetDlgItem can find the default one.
      layOut(dialog, *box);
      HWND focus = GetDlgItem(dialog, box->buttons[static_cast<size_t>(box->defaultIndex)].id);
      SetFocus(focus);
      platform::host::messageBoxOpened(dialog, box->owner, box->text.c_str(), box->caption.c_str(), box->type);
      return FALSE;  // the focus is set
    }
    case WM_PAINT: {
      if (!box || !(box->type & MB_ICONMASK)) return FALSE;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      drawMessageIcon(dc, kMargin, kMargin, box->type & MB_ICONMASK);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_COMMAND: {
      // Messages can arrive before WM_INITDIALOG has stored the box.
      if (!box) return FALSE;
      int id = wParam;
      // A scripted answer skips the button check and ends the dialog with its id as given.
      if (HIWORD(static_cast<DWORD>(lParam)) == platform::host::kMessageBoxAnswer) {
        EndDialog(dialog, id);  // a scripted answer
        return TRUE;
      }
      // Handled before the buttons, so that Escape can turn into IDOK or be swallowed.
      if (id == IDCANCEL) {
        int answer = cancelAnswer(*box);
        if (answer) EndDialog(dialog, answer);
        return TRUE;
      }
      for (const Button& b : box->buttons) {
        if (b.id == id) EndDialog(dialog, id);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int showMessageBoxDialog(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Box box{owner, text ? text : "", caption ? caption : "Error", type, buttonsOf(type), 0};
  // The default button is kept in bits 8 and up: MB_DEFBUTTON2, 0x100, gives index 1. An index
  // past the last button leaves the first as default.
  int wanted = static_cast<int>((type & MB_DEFMASK) >> 8);
  if (wanted < static_cast<int>(box.buttons.size())) box.defaultIndex = wanted;
  static const DialogItemTemplate noItems[1] = {{"static", "", -1, 0, 0, 0, 0, 0}};
  DialogTemplate templ{box.caption.c_str(), nullptr, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN,
                       0, 0, 100, 50, noItems, 0};
  // The 100 by 50 size is provisional, as layOut resizes the dialog. The check below also keeps an
  // IDCANCEL from leaving a Yes/No box, which then answers with its default button.
  int result = DialogBoxIndirectParam(0, &templ, owner, boxProc, reinterpret_cast<LPARAM>(&box));
  // A box whose loop could not wait (nothing scripted in a test) ends with its default button.
  if (result <= 0 || (result == IDCANCEL && !cancelAnswer(box))) result = box.buttons[static_cast<size_t>(box.defaultIndex)].id;
  return result;
}

}  // namespace platform::user::dialog
