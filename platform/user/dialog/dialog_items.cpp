// Reaching a dialog's controls by id: texts, numbers, check marks, unit conversion.
#include <cctype>
#include <climits>
#include <cstdio>

#include "dialog_state.h"

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    // A missing control still leaves a valid empty string in the buffer.
    buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(control, buffer, size);
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text ? text : "");
}

// Only the low 16 bits count: 65535 is written as "-1" when signed and as "65535" when not.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<short>(value)));
  else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
  SetDlgItemText(dialog, id, text);
}

// Accepts spaces, a minus sign if signed, digits and trailing spaces, and nothing else: " -12 "
// gives -12, while "12a" gives 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Cleared first, so that every early return reports failure; this is how a caller tells a real 0
  // from a bad text.
  if (translated) *translated = FALSE;
  char text[64];
  if (!GetDlgItem(dialog, id)) return 0;
  GetDlgItemText(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  long value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    value = value * 10 + (*p++ - '0');
    // Checking after each digit also keeps value from overflowing on a long row of digits.
    if (value > 65535) return 0;  // out of range of the 16-bit result
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (negative) value = -value;
  // The signed range is narrower: 40000 passes the check above but is refused here.
  if (isSigned && (value < SHRT_MIN || value > SHRT_MAX)) return 0;
  if (translated) *translated = TRUE;
  return isSigned ? static_cast<UINT>(static_cast<int>(value)) : static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void CheckDlgButton(HWND dialog, int id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0); }

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Walks all children, whatever their order, and clears every button in the id range except check;
// if check lies outside the range, all of them end up cleared.
void CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(child);
    if (id >= first && id <= last) SendMessage(child, BM_SETCHECK, id == check ? 1 : 0, 0);
  }
}

void MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return;
  platform::user::dialog::DialogState* state = platform::user::dialog::stateOf(dialog);
  int baseX = 0, baseY = 0;
  if (state) {
    baseX = state->baseX;
    baseY = state->baseY;
  } else {
    // A window without a record is measured with font 0, the same units GetDialogBaseUnits
    // reports.
    platform::user::dialog::baseUnitsOf(0, &baseX, &baseY);
  }
  // With base units of 8 by 16, a left of 10 becomes 20 and a top of 10 also becomes 20.
  rect->left = rect->left * baseX / 4;
  rect->right = rect->right * baseX / 4;
  rect->top = rect->top * baseY / 8;
  rect->bottom = rect->bottom * baseY / 8;
}

LONG GetDialogBaseUnits() {
  int baseX = 0, baseY = 0;
  platform::user::dialog::baseUnitsOf(0, &baseX, &baseY);
  return MAKELONG(static_cast<WORD>(baseX), static_cast<WORD>(baseY));
}
