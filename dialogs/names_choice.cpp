/*
 * Shows the found name sets as tab-separated rows in a modal list box and returns the index of the
 * chosen one. chooseFoundNames keeps a pointer to the caller's matches in shown while the dialog
 * runs, and fill reads it. Rows are added in vector order and choose returns the bare row number,
 * so the list box must not sort them.
 */
#include "dialogs/names_choice.h"

#include <iterator>
#include <string>

#include "app/globals.h"
#include "names/charset.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/ids.h"

namespace {

// The matches on show; the dialog is modal, so one list at a time.
const std::vector<names::NameMatch>* shown = nullptr;

std::string rowOf(const names::NameMatch& match) {
  using names::toWindows1252;
  return toWindows1252(match.source) + "\t" + toWindows1252(match.artist) + "\t" + toWindows1252(match.title) + "\t" +
         toWindows1252(match.year);
}

void fill(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_NAMESLIST);
  for (const names::NameMatch& match : *shown) {
    std::string row = rowOf(match);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  // LB_SETTABSTOPS reads an array of int, so the stops are copied into one.
  int stops[std::size(namesListTabStops)];
  for (std::size_t i = 0; i < std::size(stops); ++i) stops[i] = namesListTabStops[i];
  SendMessage(list, LB_SETTABSTOPS, static_cast<WPARAM>(std::size(stops)), reinterpret_cast<LPARAM>(stops));
  // The first row starts selected, so that IDOK has a match to take at once.
  SendMessage(list, LB_SETCURSEL, 0, 0);
}

void choose(HWND dialog) {
  LRESULT row = SendDlgItemMessage(dialog, IDC_NAMESLIST, LB_GETCURSEL, 0, 0);
  // Without a selected row LB_GETCURSEL gives a negative value, and the dialog stays open.
  if (row >= 0) EndDialog(dialog, static_cast<int>(row));
}

BOOL namesChoiceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      fill(dialog);
      SetFocus(GetDlgItem(dialog, IDC_NAMESLIST));
      return FALSE;  // the focus is set: the list, so the arrows move through the matches
    case WM_COMMAND:
      switch (wParam) {
        case IDOK:
          choose(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, -1);
          return TRUE;
        case IDC_NAMESLIST:
          if (HIWORD(static_cast<DWORD>(lParam)) == LBN_DBLCLK) choose(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

int chooseFoundNames(HWND owner, const std::vector<names::NameMatch>& matches) {
  // No matches give the same -1 as a cancel, without a dialog.
  if (matches.empty()) return -1;
  shown = &matches;
  int chosen = DialogBox(appInstance, "CDNAMES", owner, namesChoiceProc);
  shown = nullptr;
  return chosen;
}
