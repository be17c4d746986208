/*
 * Runs the disc browser, a dialog that lists the stored discs and lets the user edit, program,
 * delete, export and import them. Each list line ends in the disc's database position, and that
 * number is what leads from a selected row back to its record. browserProc passes a command to its
 * handler, which loads the selected disc into the shared editDisc and then opens a dialog or calls
 * the store. Since other disc dialogs use editDisc too, the handlers either refuse to run while
 * one is open or restore its contents afterwards.
 */
#include "database/browser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/dialog_procs.h"
#include "app/globals.h"
#include "app/menu_state.h"
#include "app/settings.h"
#include "database/export.h"
#include "database/import.h"
#include "database/records.h"
#include "database/store.h"
#include "database/store_files.h"
#include "platform/dialogs.h"
#include "platform/user.h"

// 0 while no browser is open; refillBrowserList and reloadBrowser then do nothing.
HWND browserDialog = 0;
// Counts rows from 1, while the list box counts from 0, hence the - 1 and + 1 wherever the two
// meet. 0 means that no row is selected.
int browserSelection = 1;
// A position in the database, not a row of the list; takeSelectedDisc reads it from the selected
// line.
std::int32_t selectedPosition = 0;
// Tells editSelected, once its dialog has closed, whether the list has to be rebuilt.
std::uint8_t discListChanged = 0;

namespace {

// Room for a list line: two 37-character texts, the marker, a position and the separators.
constexpr int lineSize = 128;

// A text as the list shows it: a tab would pass for a column break and push the position out of
// its column, so it is listed as a space.
void copyForLine(char* target, const char* text) {
  int i = 0;
  // Stops at nameWidth - 1 characters, which leaves room for the terminator; longer text is cut.
  // The target must hold nameWidth characters.
  for (; i < nameWidth - 1 && text[i] != '\0'; ++i) target[i] = text[i] == '\t' ? ' ' : text[i];
  target[i] = '\0';
}

char markerOf(std::uint32_t discKey, std::uint32_t flags) {
  // A zero key wins over the flag: an unassigned disc is marked U even if it is programmed.
  if (discKey == 0) return 'U';
  if ((flags & Programmed) != 0) return 'P';
  return ' ';
}

HWND discList(HWND dialog) { return GetDlgItem(dialog, IDC_BROWSER_LIST); }

void selectRow(HWND dialog, int row) { SendMessage(discList(dialog), LB_SETCURSEL, static_cast<WPARAM>(row), 0); }

void showDiscCount(HWND dialog) {
  SetDlgItemInt(dialog, IDC_BROWSER_COUNT, discCount, FALSE);
  InvalidateRect(GetDlgItem(dialog, IDC_BROWSER_COUNT), nullptr, TRUE);
}

// The text of a row of the list, "" when there is no such row.
std::vector<char> rowText(HWND list, int index) {
  // The length excludes the terminator, hence the + 1 below, and is negative for a missing row,
  // which then yields the single null character.
  LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  std::vector<char> text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
  if (length > 0) SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return text;
}

// The first step of Edit, Program and Delete: the disc of the selected row into editDisc.
// False when the row carries no position (nothing is loaded then).
bool takeSelectedDisc(HWND dialog) {
  // With no selection browserSelection is 0, so row -1 is asked for, the text comes back empty and
  // the position is -1.
  std::vector<char> line = rowText(discList(dialog), browserSelection - 1);
  std::int32_t position = positionOfLine(line.data());
  if (position < 0) return false;
  selectedPosition = position;
  loadDiscAt(selectedPosition);
  return true;
}

void sayToUser(HWND dialog, const char* text, UINT icon) {
  if (beep != 0) MessageBeep(icon);
  MessageBox(dialog, text, appName, MB_OK | icon);
}

// The caption of a disc dialog that is open modeless from the main window, or null. Such a
// dialog works on editDisc, which Edit, Program and Delete would overwrite (Delete would also
// move the record it is going to save), so those commands wait until it is closed.
const char* openDiscDialog() {
  if (editDialog != 0) return "Edit Disc";
  if (newDiscDialog != 0) return "New Disc";
  if (programDialog != 0) return "Program Disc";
  return nullptr;
}

bool refusedWhileDiscDialogOpen(HWND dialog) {
  const char* caption = openDiscDialog();
  if (caption == nullptr) return false;
  char text[160];
  std::snprintf(text, sizeof text, "The %s window is open. Close it before you change a disc here.", caption);
  sayToUser(dialog, text, MB_ICONEXCLAMATION);
  return true;
}

void rebuildList(HWND dialog) {
  // Emptying the list also drops its selection, so a caller that needs one must select a row again
  // afterwards.
  SendMessage(discList(dialog), LB_RESETCONTENT, 0, 0);
  fillBrowserList(dialog);
}

void closeBrowser(HWND dialog) {
  // The browser is modeless, so it is closed with DestroyWindow and not EndDialog. The handle is
  // already 0 when enableMenuItems runs.
  DestroyWindow(dialog);
  browserDialog = 0;
  enableMenuItems();
}

void runModal(HWND dialog, LPCSTR templateName, DLGPROC procedure) {
  // DialogBox returns when the dialog has closed, so callers can look at its results straight
  // afterwards. A null procedure opens nothing.
  if (procedure != nullptr) DialogBox(appInstance, templateName, dialog, procedure);
}

void editSelected(HWND dialog) {
  if (discCount == 0) return;
  if (refusedWhileDiscDialogOpen(dialog)) return;
  if (!takeSelectedDisc(dialog)) return;
  // Cleared first, so that a change from before this dialog does not cause a rebuild.
  discListChanged = 0;
  // A disc with a key gets the edit dialog; one with key 0 is still unassigned and gets the dialog
  // for new discs.
  if (editDisc.discKey != 0) {
    runModal(dialog, "CDINPUT", editDiscDialogProc);
  } else {
    loadDiscAt(selectedPosition);
    runModal(dialog, "CDADDNEW", newDiscDialogProc);
  }
  if (discListChanged != 0) {
    rebuildList(dialog);
    showDiscCount(dialog);
    // The rebuilt list is searched for the disc's position, so the selection does not rely on the
    // old row number.
    browserSelection = rowOfPosition(selectedPosition);
    selectRow(dialog, browserSelection - 1);
    discListChanged = 0;
  }
}

void programSelected(HWND dialog) {
  if (discCount == 0) return;
  if (refusedWhileDiscDialogOpen(dialog)) return;
  if (!takeSelectedDisc(dialog)) return;
  // Programming takes at least two tracks and an assigned disc. A single track is reported first,
  // even when the key is 0 as well.
  if (editDisc.trackCount > 1 && editDisc.discKey != 0) {
    runModal(dialog, "CDPROG", programDialogProc);
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text, editDisc.trackCount == 1 ? "%s - %s has only one entry" : "%s - %s is unassigned",
                editDisc.artist, editDisc.title);
  sayToUser(dialog, text, MB_ICONEXCLAMATION);
}

void deleteSelected(HWND dialog) {
  if (discCount == 0) return;
  if (refusedWhileDiscDialogOpen(dialog)) return;
  if (!takeSelectedDisc(dialog)) return;
  char text[160];
  std::snprintf(text, sizeof text, "Delete %s - %s?", editDisc.artist, editDisc.title);
  if (beep != 0) MessageBeep(MB_ICONQUESTION);
  // MB_DEFBUTTON2 makes No the default, so pressing Enter by habit deletes nothing.
  if (MessageBox(dialog, text, appName, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  deleteDiscAt(selectedPosition);  // refills this list
  showDiscCount(dialog);
  if (discCount == 0) return;
  // The row number is kept, which selects the disc that moved up. After deleting row 5 of 5,
  // discCount is 4, so the selection becomes 4, list index 3.
  if (static_cast<std::uint32_t>(browserSelection) > discCount) --browserSelection;
  selectRow(dialog, browserSelection - 1);
}

// Export and import load and save through editDisc; an open modeless disc dialog gets its working
// copy back afterwards.
template <typename Command>
void keepingWorkingCopy(Command command) {
  if (openDiscDialog() == nullptr) {
    command();
    return;
  }
  static DiscRecord kept;
  // The record is saved and restored as raw bytes, so DiscRecord must stay trivially copyable.
  std::memcpy(&kept, &editDisc, sizeof kept);
  command();
  std::memcpy(&editDisc, &kept, sizeof kept);
}

}  // namespace

// Adds lines without emptying the list first; rebuildList does that. Returns false, with nothing
// added, when the database does not open or holds no discs.
bool fillBrowserList(HWND dialog) {
  if (!openDatabase()) return false;
  if (discCount == 0) {
    closeDatabase();
    return false;
  }
  HWND list = discList(dialog);
  store::forEachIndexEntry([list](std::uint32_t position, const IndexEntry& stored) {
    // Copied so that the key used for the marker does not depend on the reference staying valid
    // while the header is read.
    const IndexEntry entry = stored;
    store::readHeaderAt(entry.dataOffset);
    char artist[nameWidth];
    char title[nameWidth];
    copyForLine(artist, recordHeader.artist);
    copyForLine(title, recordHeader.title);
    char line[lineSize];
    // Three tabs separate the four columns, and positionOfLine counts on exactly that. Position 7
    // of a programmed disc ends the line with a tab, "P ", a tab and "7".
    std::snprintf(line, sizeof line, "%-s\t %-s \t%c \t%d", artist, title, markerOf(entry.discKey, recordHeader.flags),
                  static_cast<int>(position));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    return true;
  });
  static const int stops[] = {120, 240, 255};
  SendMessage(list, LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(stops));
  closeDatabase();
  return true;
}

// Leaves the selection and the displayed count to the caller; deleteSelected sets both after its
// deletion.
void refillBrowserList() {
  if (browserDialog == 0) return;
  rebuildList(browserDialog);
}

void reloadBrowser() {
  if (browserDialog == 0) return;
  browserSelection = 1;
  rebuildList(browserDialog);
  selectRow(browserDialog, 0);
  showDiscCount(browserDialog);
}

// Skips three tabs and reads the number behind them, so a line ending in a tab and "7" gives 7. A
// line with fewer tabs gives -1.
std::int32_t positionOfLine(const char* line) {
  const char* at = line;
  for (int tabs = 0; tabs < 3; ++tabs) {
    at = std::strchr(at, '\t');
    if (at == nullptr) return -1;
    ++at;
  }
  char* end = nullptr;
  long position = std::strtol(at, &end, 10);
  // No digits, a negative number or one too large for 32 bits is rejected; long may be wider than
  // the result.
  if (end == at || position < 0 || position > INT32_MAX) return -1;
  return static_cast<std::int32_t>(position);
}

// The row counts from 1. Without a browser or a matching line the result is discCount, the last
// row, or 0 for an empty database.
int rowOfPosition(std::int32_t position) {
  if (browserDialog == 0) return static_cast<int>(discCount);
  HWND list = discList(browserDialog);
  const LRESULT rows = SendMessage(list, LB_GETCOUNT, 0, 0);
  for (int row = 1; row <= rows && static_cast<std::uint32_t>(row) <= discCount; ++row) {
    if (positionOfLine(rowText(list, row - 1).data()) == position) return row;
  }
  return static_cast<int>(discCount);
}

BOOL browserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      browserSelection = 1;
      fillBrowserList(dialog);
      selectRow(dialog, 0);
      showDiscCount(dialog);
      return TRUE;
    case WM_CLOSE:
      closeBrowser(dialog);
      return FALSE;
    case WM_COMMAND:
      switch (wParam) {
        case IDCANCEL:
          SendMessage(dialog, WM_CLOSE, 0, 0);
          break;
        case IDC_BROWSER_LIST: {
          // Messages are packed the 16-bit way: wParam is the bare control id and the notification
          // code is the high word of lParam.
          const WORD code = HIWORD(lParam);
          if (code == LBN_SELCHANGE) {
            // LB_GETCURSEL gives -1 without a selection, which is stored as 0.
            browserSelection = static_cast<int>(SendMessage(discList(dialog), LB_GETCURSEL, 0, 0)) + 1;
          } else if (code == LBN_DBLCLK) {
            SendMessage(dialog, WM_COMMAND, IDC_BROWSER_EDIT, 0);
          }
          break;
        }
        case IDC_BROWSER_EDIT:
          editSelected(dialog);
          break;
        case IDC_BROWSER_PROGRAM:
          programSelected(dialog);
          break;
        case IDC_BROWSER_DELETE:
          deleteSelected(dialog);
          break;
        case IDC_BROWSER_EXPORT:
          // An empty database has nothing to export, whereas import is allowed on one.
          if (discCount != 0) keepingWorkingCopy([dialog] { exportDatabase(dialog); });
          break;
        case IDC_BROWSER_IMPORT:
          keepingWorkingCopy([dialog] { importDatabase(dialog); });
          break;
        default:
          // Any other command id closes the browser, so a new control needs its own case above.
          closeBrowser(dialog);
          break;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
