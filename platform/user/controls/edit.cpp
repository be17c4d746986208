// The "edit" class, single line: keys, mouse, clipboard and the EM_ messages.
#include <cstring>
#include <string>

#include "user/controls/edit.h"
#include "gdi/surface.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "user/controls/control_common.h"

namespace platform::user::edit {

namespace {

namespace controls = platform::user::controls;

// One map serves the edit windows of the whole program and is built on first use. Each state sits
// in its own heap block, so a reference to it survives the creation of other edit controls.
controls::StateMap<EditState>& states() {
  static controls::StateMap<EditState> map;
  return map;
}

// A field without ES_AUTOHSCROLL refuses text wider than itself. A sunken field 100 pixels wide
// has a text area of 92 and so a bound of 91. The bound depends on the client size, hence the call
// on WM_SIZE.
void updateWidthBound(HWND hwnd, EditState& state) {
  if (state.style & ES_AUTOHSCROLL) {
    state.model.setWidthBound(EditText::kNoWidthBound);
    return;
  }
  RECT area = textArea(hwnd, state);
  // One pixel kept for the caret after the last character.
  state.model.setWidthBound(area.right - area.left - 1);
}

void redraw(HWND hwnd) {
  // The state is looked up again by handle, so a call made after the state was erased merely
  // invalidates the window. Scrolling is settled here because paintEdit takes the state as const.
  if (EditState* state = states().find(hwnd)) keepCaretVisible(hwnd, *state);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Call after the model's text has changed. The flag and the repaint request come before the
// notices, so the parent's handlers see the new condition. After the first notice just the handle
// is used, because a handler may destroy the window and its state with it.
void changed(HWND hwnd, EditState& state) {
  state.modified = true;
  redraw(hwnd);
  controls::notifyParent(hwnd, EN_UPDATE);
  controls::notifyParent(hwnd, EN_CHANGE);
}

// Typing a character or pasting: refused input (full field) beeps and says EN_MAXTEXT.
void insertText(HWND hwnd, EditState& state, const std::string& text) {
  if (state.style & ES_READONLY) return;
  std::string adjusted = text;
  for (char& c : adjusted) {
    // The cast to unsigned char is needed because toupper and tolower are undefined for negative
    // values, which characters above 0x7F can be.
    if (state.style & ES_UPPERCASE) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (state.style & ES_LOWERCASE) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  }
  // Length of the text that stays, taken before the replacement. With "abcdef", "cd" selected and
  // a limit of 5, pasting "XYZ" gives before = 4 and the result "abXef", so inserted is 1 of 3 and
  // the field beeps.
  size_t before = state.model.text().size() - static_cast<size_t>(state.model.selection().second - state.model.selection().first);
  bool didChange = state.model.replaceSelection(adjusted);
  size_t inserted = state.model.text().size() - before;
  if (inserted < adjusted.size()) {
    MessageBeep(0);
    controls::notifyParent(hwnd, EN_MAXTEXT);
  }
  if (didChange) changed(hwnd, state);
}

void copySelection(HWND hwnd, const EditState& state) {
  // A password field gives nothing to the clipboard.
  if (!state.model.hasSelection() || (state.style & ES_PASSWORD)) return;
  std::string text = state.model.selectedText();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
  if (!block) return;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  if (!OpenClipboard(hwnd)) {
    // The block still belongs to this function here. Once SetClipboardData has taken it, the
    // clipboard owns it and it must not be freed.
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

void paste(HWND hwnd, EditState& state) {
  if (!OpenClipboard(hwnd)) return;
  std::string text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (auto* bytes = static_cast<const char*>(GlobalLock(block))) {
      // GlobalSize bounds the search for the terminator, so a block without one is not read past
      // its end.
      text.assign(bytes, strnlen(bytes, GlobalSize(block)));
      GlobalUnlock(block);
    }
  }
  // The text has been copied out, so the clipboard is closed before insertText sends notices to
  // the parent, whose handler may want to open it.
  CloseClipboard();
  if (!text.empty()) insertText(hwnd, state, text);
}

void cut(HWND hwnd, EditState& state) {
  if (!state.model.hasSelection() || (state.style & ES_READONLY)) return;
  // The copy has to come first: replaceSelection removes the text and collapses the selection.
  copySelection(hwnd, state);
  if (state.model.replaceSelection({})) changed(hwnd, state);
}

LRESULT onKeyDown(HWND hwnd, EditState& state, WPARAM key) {
  // GetKeyState sets the high bit of its short result while the key is down, which makes the value
  // negative.
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool control = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_LEFT: state.model.moveLeft(shift); break;
    case VK_RIGHT: state.model.moveRight(shift); break;
    case VK_HOME: state.model.moveHome(shift); break;
    case VK_END: state.model.moveEnd(shift); break;
    case VK_DELETE:
      if (state.style & ES_READONLY) return 0;
      if (shift) cut(hwnd, state);  // Shift+Del, the era's Cut
      else if (state.model.deleteForward()) changed(hwnd, state);
      break;
    case VK_INSERT:
      if (control) copySelection(hwnd, state);
      else if (shift) paste(hwnd, state);
      break;
    // Character keys change nothing here; their text arrives through WM_CHAR.
    default: return 0;
  }
  // Caret moves do not go through changed(), so they need this repaint: the caret and selection
  // are part of the painted picture.
  redraw(hwnd);
  return 0;
}

LRESULT onChar(HWND hwnd, EditState& state, WPARAM ch) {
  switch (ch) {
    case 0x01:                                          // Ctrl+A
      state.model.setSelection(0, -1);
      redraw(hwnd);
      return 0;
    case 0x03: copySelection(hwnd, state); return 0;   // Ctrl+C
    case 0x16: paste(hwnd, state); return 0;           // Ctrl+V
    case 0x18: cut(hwnd, state); return 0;             // Ctrl+X
    case '\b':
      if (!(state.style & ES_READONLY) && state.model.backspace()) changed(hwnd, state);
      return 0;
    default: break;
  }
  // Drops the remaining control characters, such as Tab, Enter and Escape, and codes that do not
  // fit in one byte.
  if (ch < 0x20 || ch > 0xFF) return 0;
  insertText(hwnd, state, std::string(1, static_cast<char>(ch)));
  return 0;
}

// Turns a client x into a distance from the start of the text: with x = 30, a text area starting
// at 4 and 50 pixels scrolled away it is 76. The coordinate is signed, since a captured mouse can
// be left of the window.
int pointX(HWND hwnd, const EditState& state, LPARAM lParam) {
  return static_cast<short>(LOWORD(static_cast<DWORD>(lParam))) - textArea(hwnd, state).left + state.scrollX;
}

LRESULT onCreate(HWND hwnd, const CREATESTRUCT* create) {
  EditState& state = states().create(hwnd);
  // The model measures through the window's state, so a font set later is used without rebuilding
  // the model. This assignment replaces the whole model and therefore precedes setText and the
  // width bound.
  state.model = EditText([hwnd](std::string_view s) {
    EditState* st = states().find(hwnd);
    return platform::gdi::textWidth(st ? st->font : 0, s.data(), static_cast<int>(s.size()));
  });
  state.style = create ? create->style : static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  state.sunken = (GetWindowLong(hwnd, GWL_EXSTYLE) & controls::kExSunkenEdge) != 0;
  state.model.setText(create && create->lpszName ? create->lpszName : "");
  updateWidthBound(hwnd, state);
  return 0;
}

}  // namespace

LRESULT editWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_CREATE is handled before the lookup because it is what makes the state; other messages that
  // find none get default handling.
  if (message == WM_CREATE) return onCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
  EditState* s = states().find(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
  EditState& state = *s;
  switch (message) {
    case WM_DESTROY:
      if (GetCapture() == hwnd) ReleaseCapture();
      // `state` refers to freed memory from here on, so the case must return without touching it.
      states().erase(hwnd);
      return 0;
    case WM_PAINT: {
      controls::PaintScope paint(hwnd);
      paintEdit(hwnd, paint.dc(), state);
      return 0;
    }
    // Reports the background as erased; paintEdit fills the field itself, which avoids a flash
    // between the two.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: updateWidthBound(hwnd, state); return 0;
    case WM_SETFONT:
      state.font = static_cast<HFONT>(wParam);
      updateWidthBound(hwnd, state);
      if (lParam) redraw(hwnd);
      return 0;
    case WM_GETFONT: return state.font;
    case WM_SETTEXT:
      // Setting the text bypasses the length limit and width bound, and counts as unmodified. The
      // caret returns to 0, so the redraw scrolls back to the start.
      state.model.setText(lParam ? reinterpret_cast<const char*>(lParam) : "");
      state.modified = false;
      redraw(hwnd);
      controls::notifyParent(hwnd, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator as well: a buffer of 5 receives "abcd" from "abcdef", and 4
      // is returned.
      size_t count = std::min<size_t>(state.model.text().size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(buffer, state.model.text().data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state.model.text().size());
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      state.focused = true;
      redraw(hwnd);
      controls::notifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state.focused = false;
      state.dragging = false;
      redraw(hwnd);
      controls::notifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: redraw(hwnd); return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, state, wParam);
    case WM_CHAR: return onChar(hwnd, state, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Without Shift this also sets the anchor, from which the drag in WM_MOUSEMOVE extends the
      // selection.
      state.model.moveToPoint(pointX(hwnd, state, lParam), (wParam & MK_SHIFT) != 0);
      // A double click selects the entire text, not a word.
      if (message == WM_LBUTTONDBLCLK) state.model.setSelection(0, -1);
      state.dragging = true;
      SetCapture(hwnd);
      redraw(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (state.dragging && (wParam & MK_LBUTTON)) {
        state.model.moveToPoint(pointX(hwnd, state, lParam), true);
        redraw(hwnd);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      state.dragging = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_CUT: cut(hwnd, state); return 0;
    case WM_COPY: copySelection(hwnd, state); return 0;
    case WM_PASTE: paste(hwnd, state); return 0;
    case WM_CLEAR:
      if (!(state.style & ES_READONLY) && state.model.hasSelection() && state.model.replaceSelection({})) changed(hwnd, state);
      return 0;
    case EM_GETSEL: {
      auto [first, last] = state.model.selection();
      return MAKELONG(static_cast<WORD>(first), static_cast<WORD>(last));
    }
    case EM_SETSEL: {
      DWORD packed = static_cast<DWORD>(lParam);
      // The words are signed so that 0xFFFF reads as -1, which the model takes as the end of the
      // text: 0 and -1 select everything.
      int start = static_cast<short>(LOWORD(packed));
      int end = static_cast<short>(HIWORD(packed));
      state.model.setSelection(start, end);
      redraw(hwnd);
      return 0;
    }
    case EM_REPLACESEL:
      // Goes straight to the model: limit and width bound apply, but there is no case conversion,
      // and characters that do not fit are dropped without a beep or EN_MAXTEXT.
      if (lParam && state.model.replaceSelection(reinterpret_cast<const char*>(lParam))) changed(hwnd, state);
      return 0;
    case EM_LIMITTEXT: state.model.setLimit(static_cast<int>(wParam)); return 0;
    case EM_GETMODIFY: return state.modified ? TRUE : FALSE;
    case EM_SETMODIFY: state.modified = wParam != 0; return 0;
    case EM_SETREADONLY:
      if (wParam) state.style |= ES_READONLY;
      else state.style &= ~ES_READONLY;
      redraw(hwnd);
      return TRUE;
    case EM_CANUNDO: return FALSE;
    case EM_GETLINECOUNT: return 1;
    case EM_LINELENGTH: return static_cast<LRESULT>(state.model.text().size());
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace platform::user::edit
