// Building dialogs from templates, the modal loop, and EndDialog.
#include <cstdio>
#include <cstring>
#include <map>

#include "dialog_state.h"
#include "gdi/surface.h"
#include "kernel/diagnostics.h"
#include "platform/kernel.h"
#include "user/controls/control_common.h"

namespace platform::user::dialog {

namespace {

// The table is built on the first call. An entry lives from createDialog until forget, and stateOf
// hands out pointers into it; std::map keeps such a pointer valid while other dialogs are added or
// removed.
std::map<HWND, DialogState>& states() {
  static std::map<HWND, DialogState> table;
  return table;
}

// The entry must have exactly the size of a DialogTemplate, since its bytes are used in place
// through a cast. An unknown name or another size gives null, which the callers turn into a failed
// creation.
const DialogTemplate* findTemplate(LPCSTR name) {
  const platform::resources::Entry* entry = platform::resources::find(platform::resources::Type::Dialog, name);
  if (!entry || entry->size != sizeof(DialogTemplate)) return nullptr;
  return static_cast<const DialogTemplate*>(entry->data);
}

// Returns 0 when the template names no font; createDialog then sends no WM_SETFONT and measures
// font 0 instead. The caller owns the font returned.
HFONT createTemplateFont(const DialogTemplate& templ) {
  if (!templ.fontName || !*templ.fontName) return 0;
  LOGFONT font{};
  font.lfHeight = platform::gdi::pointsToHeight(templ.pointSize > 0 ? templ.pointSize : 8);
  // Dialog text of the era was bold.
  font.lfWeight = FW_BOLD;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", templ.fontName);
  return CreateFontIndirect(&font);
}

// Outer size of a window whose client area is clientWidth x clientHeight.
SIZE outerSize(DWORD style, int clientWidth, int clientHeight) {
  // The frame is measured on a trial window of 1000 x 1000: if its client area comes out 994 wide,
  // the frame takes 6, so a client width of 200 needs an outer width of 206.
  constexpr int probe = 1000;
  RECT client = platform::user::clientAreaOf(style, false, probe, probe);
  return {clientWidth + probe - (client.right - client.left), clientHeight + probe - (client.bottom - client.top)};
}

// Multiplying before dividing keeps the precision, and the result is cut to whole pixels: 50 units
// at a base of 7 give 350 / 4 = 87.
int toPixelsX(int units, int baseX) { return units * baseX / 4; }
int toPixelsY(int units, int baseY) { return units * baseY / 8; }

// Climbs from a child window to the first ancestor without WS_CHILD, so that a control passed as
// owner stands for its whole window. A null owner stays null.
HWND ownerTopLevel(HWND owner) {
  while (owner && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  return owner;
}

void createItems(HWND dialog, const DialogTemplate& templ, HINSTANCE instance, const DialogState& state) {
  for (int i = 0; i < templ.itemCount; ++i) {
    const DialogItemTemplate& item = templ.items[i];
    DWORD style = item.style | WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    if (lstrcmpi(item.className, "edit") == 0 && (style & WS_BORDER)) {
      // The 3-D look: a sunken edge drawn by the field in place of the black frame.
      style &= ~WS_BORDER;
      exStyle |= controls::kExSunkenEdge;
    }
    if (lstrcmpi(item.className, "combobox") == 0) {
      // The frame and the scroll bar belong to the dropped list, not to the field.
      style &= ~(WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    }
    HWND control = CreateWindowEx(exStyle, item.className, item.text ? item.text : "", style,
                                  toPixelsX(item.x, state.baseX), toPixelsY(item.y, state.baseY),
                                  toPixelsX(item.cx, state.baseX), toPixelsY(item.cy, state.baseY), dialog,
                                  static_cast<HMENU>(static_cast<WORD>(item.id)), instance, nullptr);
    if (!control) {
      platform::report("dialog \"%s\": control %d of class \"%s\" could not be created",
                       templ.caption ? templ.caption : "", item.id, item.className);
      // A control that fails is reported and left out; the rest of the dialog is still built.
      continue;
    }
    if (state.font) SendMessage(control, WM_SETFONT, state.font, FALSE);
  }
}

// Starting from no control makes the search begin at the first child; the result is 0 when nothing
// can take the focus.
HWND firstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, 0, FALSE); }

}  // namespace

// The pointer dies with the record, so look it up again after any call that may have destroyed the
// dialog, as runModal does after its loop.
DialogState* stateOf(HWND dialog) {
  auto it = states().find(dialog);
  return it == states().end() ? nullptr : &it->second;
}

HWND dialogOf(HWND window) {
  while (window) {
    if (stateOf(window)) return window;
    // A window without WS_CHILD ends the climb, so a control is never matched to a dialog that
    // merely owns its top-level window.
    if (!(GetWindowLong(window, GWL_STYLE) & WS_CHILD)) return 0;
    window = GetParent(window);
  }
  return 0;
}

void baseUnitsOf(HFONT font, int* baseX, int* baseY) {
  TEXTMETRIC metrics = platform::gdi::fontMetrics(font);
  *baseX = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 7;
  *baseY = metrics.tmHeight > 0 ? metrics.tmHeight : 16;
}

void focusControl(HWND control) {
  if (!control) return;
  SetFocus(control);
  // Outside any dialog dialogOf gives 0, and showDefaultFor then does nothing.
  showDefaultFor(dialogOf(control), control);
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// Creates the dialog window and its controls and runs WM_INITDIALOG; the window is shown when the
// template asks for it or the dialog is modal.
HWND createDialog(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc, LPARAM init,
                  bool modal) {
  if (!templ) return 0;
  platform::user::start();
  platform::user::registerDialogClasses();
  DialogState state;
  state.proc = proc;
  state.modal = modal;
  // The font comes first because the base units are measured from it, and every position and size
  // below is computed from those units.
  state.font = createTemplateFont(*templ);
  baseUnitsOf(state.font, &state.baseX, &state.baseY);

  // The window stays hidden while its controls are made and WM_INITDIALOG runs; the template's own
  // style is consulted again further down to decide on showing it.
  DWORD style = templ->style & ~WS_VISIBLE;
  if (!(style & WS_CHILD)) style |= WS_POPUP;
  SIZE size = outerSize(style, toPixelsX(templ->cx, state.baseX), toPixelsY(templ->cy, state.baseY));
  POINT origin{toPixelsX(templ->x, state.baseX), toPixelsY(templ->y, state.baseY)};
  HWND topOwner = ownerTopLevel(owner);
  // Template positions count from the owner's client area; with DS_ABSALIGN or no owner they are
  // taken as they stand.
  if (topOwner && !(templ->style & DS_ABSALIGN)) ClientToScreen(topOwner, &origin);

  // Until the state is recorded below, the dialog class answers like any window.
  HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, kDialogClass, templ->caption ? templ->caption : "", style,
                               origin.x, origin.y, size.cx, size.cy, topOwner, 0, instance, nullptr);
  if (!dialog) {
    // No record exists yet, so forget would not find this font and it has to be deleted here.
    if (state.font) DeleteObject(state.font);
    return 0;
  }
  // From here the record owns the font, and messages to the dialog can reach its procedure, even
  // before WM_INITDIALOG. The table holds a copy: later changes must go to the table, not to the
  // local state.
  states()[dialog] = state;
  if (state.font) SendMessage(dialog, WM_SETFONT, state.font, FALSE);
  createItems(dialog, *templ, instance, state);
  // The default button is remembered by id: the frame may move while another button has the focus.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
      states()[dialog].defaultId = static_cast<WORD>(GetDlgCtrlID(child));
      break;
    }
  }

  HWND first = firstTabStop(dialog);
  // The procedure is called directly, with the first tab stop as wParam. TRUE asks for the focus
  // to be set below; FALSE leaves it where the procedure put it. Without a procedure the answer is
  // TRUE.
  BOOL setFocus = proc ? proc(dialog, WM_INITDIALOG, first, init) : TRUE;
  if (!IsWindow(dialog)) return 0;  // the procedure destroyed it
  if ((templ->style & WS_VISIBLE) || modal) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }
  if (setFocus && first) focusControl(first);
  return dialog;
}

// An unknown handle is ignored. The font is deleted before the erase because its handle is read
// from the entry.
void forget(HWND dialog) {
  auto it = states().find(dialog);
  if (it == states().end()) return;
  if (it->second.font) DeleteObject(it->second.font);
  states().erase(it);
}

// Disables the owner, pumps messages until the dialog has ended or is gone, then destroys it and
// returns the result given to EndDialog.
int runModal(HWND dialog, HWND owner) {
  HWND topOwner = ownerTopLevel(owner);
  // Only an owner that was enabled is disabled and later enabled again; one already disabled, say
  // by an outer modal dialog, stays so.
  bool ownerWasEnabled = topOwner && IsWindowEnabled(topOwner);
  if (ownerWasEnabled) EnableWindow(topOwner, FALSE);
  // A missing record also ends the loop, which covers a dialog destroyed without EndDialog.
  auto done = [dialog] {
    DialogState* state = stateOf(dialog);
    return !state || state->ended;
  };
  auto filter = [dialog](MSG& msg) { return IsWindow(dialog) && IsDialogMessage(dialog, &msg) != FALSE; };
  ModalEnd end = platform::user::runModalLoop(done, filter);
  int result = 0;
  // The result must be read before DestroyWindow, which makes the window procedure drop the
  // record. A dialog already gone yields 0, and a loop stopped by a fault counts as Cancel.
  if (DialogState* state = stateOf(dialog)) {
    result = state->ended ? state->result : (end == ModalEnd::Fault ? IDCANCEL : 0);
  }
  // The owner comes back before the dialog goes, so that activation returns to it.
  if (ownerWasEnabled) EnableWindow(topOwner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (topOwner && IsWindow(topOwner)) SetActiveWindow(topOwner);
  return result;
}

}  // namespace platform::user::dialog

namespace dlg = platform::user::dialog;

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init) {
  return dlg::createDialog(instance, dlg::findTemplate(templateName), owner, proc, init, false);
}

HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc) {
  return dlg::createDialog(instance, templ, owner, proc, 0, false);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc,
                               LPARAM init) {
  return dlg::createDialog(instance, templ, owner, proc, init, false);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init) {
  return DialogBoxIndirectParam(instance, dlg::findTemplate(templateName), owner, proc, init);
}

int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc) {
  return DialogBoxIndirectParam(instance, templ, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* templ, HWND owner, DLGPROC proc,
                           LPARAM init) {
  // -1 means no dialog ran: the template is missing, the window could not be created, or the
  // procedure destroyed it during WM_INITDIALOG.
  if (!templ) return -1;
  HWND dialog = dlg::createDialog(instance, templ, owner, proc, init, true);
  if (!dialog) return -1;
  return dlg::runModal(dialog, owner);
}

// Only marks the dialog as ended, so its procedure can go on using the window after the call. For
// a modal dialog runModal sees the mark and destroys it; a modeless one is merely hidden and still
// has to be destroyed. A second call replaces the result.
BOOL EndDialog(HWND dialog, int result) {
  dlg::DialogState* state = dlg::stateOf(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  if (!state->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}
