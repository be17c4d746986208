#pragma once
// The "edit" class (single line): window procedure and painting, shared by the edit and combo
// files.
#include "user/controls/edit_text.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace platform::user::edit {

struct EditState {
  EditText model;
  HFONT font = 0;
  bool focused = false;
  bool modified = false;
  bool dragging = false;
  bool sunken = false;  // draws the 3-D sunken edge (kExSunkenEdge)
  int scrollX = 0;      // pixels of text hidden on the left (ES_AUTOHSCROLL fields only)
  DWORD style = 0;
};

// Left margin between the field's edge (inside its border) and the text.
constexpr int kTextMargin = 2;

// Where the text area lies in the client area of the field.
RECT textArea(HWND hwnd, const EditState& state);
// Moves scrollX so that the caret is inside the text area.
void keepCaretVisible(HWND hwnd, EditState& state);
void paintEdit(HWND hwnd, HDC dc, const EditState& state);

LRESULT editWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user::edit
