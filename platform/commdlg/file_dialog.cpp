// The Open and Save As dialog: its template, the lists it keeps up to date, and what OK does
// with the name typed.
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "file_list.h"
#include "kernel/codepage.h"
#include "platform/commdlg.h"
#include "platform/dialogs.h"

namespace platform::commdlg {

namespace {

// One value shared by the open and save calls. run() sets it to 0 at the start, so a plain Cancel
// reads back as 0, and a failure leaves its code here until the next call.
DWORD lastError = 0;

// LBS_NOTIFY makes the lists report selection changes and double-clicks; without it onCommand
// would not hear of them.
constexpr DWORD kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT;
// Tab moves through the items in this order. SS_NOPREFIX on stc1 keeps an '&' in a directory name
// from being drawn as an underline.
const DialogItemTemplate kItems[] = {
    {"static", "File &Name:", -1, SS_LEFT, 6, 6, 76, 9},
    {"edit", "", edt1, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 6, 16, 90, 12},
    {"listbox", "", lst1, kList, 6, 32, 90, 68},
    {"static", "&Directories:", -1, SS_LEFT | WS_GROUP, 110, 6, 92, 9},
    {"static", "", stc1, SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9},
    {"listbox", "", lst2, kList, 110, 32, 92, 68},
    {"static", "List Files of &Type:", -1, SS_LEFT | WS_GROUP, 6, 104, 90, 9},
    {"combobox", "", cmb1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_BORDER, 6, 114, 90, 60},
    {"button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 6, 50, 14},
    {"button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 24, 50, 14},
    {"button", "&Read Only", chx1, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 208, 68, 50, 12},
};

// State of one dialog run, reached through the window's GWL_USERDATA. directory and pattern decide
// what refresh() lists; code that changes either must call refresh() afterwards, so that the lists
// and realNames follow.
struct Session {
  OPENFILENAME* ofn;
  bool save;
  std::vector<Filter> filters;
  std::string directory;  // the real bytes of the path
  std::string pattern;
  // Names are shown in the program's character set and opened by their real bytes: each row
  // shown, as it is shown, with the name on disk ("[dir]" rows map to the bare directory name).
  std::map<std::string, std::string> realNames;
};

std::string shown(const std::string& real) { return platform::codepage::fromUtf8(real); }

// What the user chose or typed, as a name on disk: a listed name by its real bytes, anything
// typed converted to the desktop's UTF-8.
std::string realOf(const Session& session, const std::string& text) {
  auto it = session.realNames.find(text);
  return it != session.realNames.end() ? it->second : platform::codepage::toUtf8(text);
}

// The name field shows text for the user to type over: all of it selected.
void showName(HWND dialog, const std::string& text) {
  SetDlgItemText(dialog, edt1, text.c_str());
  SendDlgItemMessage(dialog, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

std::string windowText(HWND dialog, int id) {
  char buffer[PATH_MAX];
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  std::string text = buffer;
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Rebuilds both lists from the disk. Rows and realNames are cleared and filled together: a row
// without its entry would be converted back from the shown text and could miss the file on disk. A
// directory that can't be read leaves both lists empty.
void refresh(HWND dialog, Session& session) {
  Listing listing = listDirectory(session.directory, session.pattern);
  SendDlgItemMessage(dialog, lst1, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(dialog, lst2, LB_RESETCONTENT, 0, 0);
  session.realNames.clear();
  auto add = [&](int list, const std::string& row, const std::string& real) {
    std::string text = shown(row);
    session.realNames.emplace(text, real);
    SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  };
  for (const std::string& file : listing.files) add(lst1, file, file);
  // Takes the brackets off for the real name: "[src]" has 5 characters, so 3 are taken from
  // position 1, giving "src". "[..]" gives "..", which joinPath later folds into the parent.
  for (const std::string& dir : listing.directories) add(lst2, dir, dir.substr(1, dir.size() - 2));
  SetDlgItemText(dialog, stc1, shown(session.directory).c_str());
}

void changeDirectory(HWND dialog, Session& session, const std::string& path) {
  session.directory = normalizePath(path);
  refresh(dialog, session);
  showName(dialog, session.pattern);
}

void warn(HWND dialog, const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION) {
  const char* title = reinterpret_cast<Session*>(GetWindowLong(dialog, GWL_USERDATA))->save ? "Save As" : "Open";
  MessageBox(dialog, text.c_str(), title, type);
}

// Copies the chosen path into the caller's structure; false when it doesn't fit.
bool deliver(Session& session, const std::string& path) {
  OPENFILENAME& ofn = *session.ofn;
  // The extra byte is the terminating NUL: a path of 259 bytes needs an nMaxFile of at least 260.
  // Checking before the copy leaves the caller's buffer untouched when the path doesn't fit.
  if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
    lastError = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  // For "/home/u/notes.txt" nameAt is 8 and the dot is at 5 in the name, so nFileOffset is 8 and
  // nFileExtension is 8 + 5 + 1 = 14. Without a dot the extension offset points at the terminating
  // NUL.
  size_t nameAt = path.rfind('/') + 1;
  std::string name = path.substr(nameAt);
  size_t dot = name.rfind('.');
  ofn.nFileOffset = static_cast<WORD>(nameAt);
  ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : nameAt + dot + 1);
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    std::snprintf(ofn.lpstrFileTitle, ofn.nMaxFileTitle, "%s", name.c_str());
  }
  if (ofn.lpstrDefExt && dot != std::string::npos && strcasecmp(name.c_str() + dot + 1, ofn.lpstrDefExt) != 0) {
    ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  }
  return true;
}

// OK: a pattern filters, a directory is entered, a file name ends the dialog once it passes the
// checks its flags ask for.
void onOk(HWND dialog, Session& session) {
  std::string typed = realOf(session, windowText(dialog, edt1));
  if (typed.empty()) return;
  if (hasWildcard(typed)) {
    std::string dir = directoryOf(typed);
    if (typed.find('/') != std::string::npos && isDirectory(joinPath(session.directory, dir))) {
      session.directory = joinPath(session.directory, dir);
    }
    session.pattern = fileNameOf(typed);
    refresh(dialog, session);
    showName(dialog, shown(session.pattern));
    return;
  }
  std::string path = joinPath(session.directory, typed);
  // Tested before an extension is added, so typing "docs" enters a directory of that name instead
  // of becoming "docs.txt".
  if (isDirectory(path)) {
    changeDirectory(dialog, session, path);
    return;
  }
  OPENFILENAME& ofn = *session.ofn;
  // Open takes an existing file without an extension as it is; otherwise "notes" with the default
  // "txt" becomes "notes.txt". The checks below must see this final name, or they would test a
  // different file from the one returned.
  if (session.save || !isFile(path)) path = withDefaultExtension(path, ofn.lpstrDefExt);
  // Save needs the directory whatever the flags say. OFN_FILEMUSTEXIST brings in this check too,
  // so a missing directory gets the more exact message.
  bool mustHavePath = session.save || (ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
  if (mustHavePath && !isDirectory(directoryOf(path))) {
    warn(dialog, shown(path) + "\nPath does not exist.\nPlease verify the correct path was given.");
    return;
  }
  if (!session.save && (ofn.Flags & OFN_FILEMUSTEXIST) && !isFile(path)) {
    warn(dialog, shown(path) + "\nFile not found.\nPlease verify the correct filename was given.");
    return;
  }
  // Adding the extension can produce the name of a directory, which can't be saved over; the
  // dialog just stays open.
  if (session.save && isDirectory(path)) return;
  if (session.save && (ofn.Flags & OFN_OVERWRITEPROMPT) && isFile(path)) {
    if (MessageBox(dialog, (shown(path) + " already exists.\nDo you want to replace it?").c_str(), "Save As",
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
      return;
    }
  }
  // deliver() has set lastError by now, so after IDABORT run() returns FALSE and the caller can
  // tell this from Cancel.
  if (!deliver(session, path)) {
    EndDialog(dialog, IDABORT);
    return;
  }
  LRESULT filter = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
  // The combo box counts from 0 and nFilterIndex from 1. With nothing selected the row is negative
  // and the caller's value stays.
  if (filter >= 0) ofn.nFilterIndex = static_cast<DWORD>(filter + 1);
  // With the box hidden its state means nothing, so the caller's OFN_READONLY is left alone.
  if (!(ofn.Flags & OFN_HIDEREADONLY)) {
    if (IsDlgButtonChecked(dialog, chx1)) ofn.Flags |= OFN_READONLY;
    else ofn.Flags &= ~OFN_READONLY;
  }
  EndDialog(dialog, IDOK);
}

void onInit(HWND dialog, Session& session) {
  SetWindowLong(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&session));
  OPENFILENAME& ofn = *session.ofn;
  session.filters = parseFilters(ofn.lpstrFilter);
  for (const Filter& f : session.filters) SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  // nFilterIndex counts from 1: with 3 filters, 2 gives index 1, while 0 or 4 falls back to the
  // first.
  size_t index = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= session.filters.size() ? ofn.nFilterIndex - 1 : 0;
  session.pattern = session.filters.empty() ? "*.*" : session.filters[index].patterns;
  if (!session.filters.empty()) SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(index), 0);

  std::string initialName = ofn.lpstrFile && ofn.nMaxFile ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)) : "";
  char cwd[PATH_MAX];
  session.directory = ofn.lpstrInitialDir && *ofn.lpstrInitialDir ? ofn.lpstrInitialDir : getcwd(cwd, sizeof cwd) ? cwd : "/";
  // A directory in the initial name moves the starting one: "docs/a.txt" from "/home/u" opens
  // "/home/u/docs" with "a.txt" in the field. If it doesn't exist, the name stays whole.
  if (initialName.find('/') != std::string::npos && isDirectory(joinPath(session.directory, directoryOf(initialName)))) {
    session.directory = joinPath(session.directory, directoryOf(initialName));
    initialName = fileNameOf(initialName);
  }
  session.directory = normalizePath(session.directory);
  if (ofn.Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
  else CheckDlgButton(dialog, chx1, (ofn.Flags & OFN_READONLY) ? 1 : 0);
  refresh(dialog, session);
  showName(dialog, initialName.empty() ? session.pattern : initialName);
}

void onCommand(HWND dialog, Session& session, int id, WORD code) {
  switch (id) {
    case IDOK: onOk(dialog, session); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    case lst1: {
      LRESULT row = SendDlgItemMessage(dialog, lst1, LB_GETCURSEL, 0, 0);
      // A single click fills in the name; a double-click does that first and then runs onOk, which
      // reads the name back from the field.
      if (row < 0 || (code != LBN_SELCHANGE && code != LBN_DBLCLK)) break;
      char name[PATH_MAX];
      SendDlgItemMessage(dialog, lst1, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name));
      SetDlgItemText(dialog, edt1, name);
      if (code == LBN_DBLCLK) onOk(dialog, session);
      break;
    }
    case lst2: {
      LRESULT row = SendDlgItemMessage(dialog, lst2, LB_GETCURSEL, 0, 0);
      if (row < 0 || code != LBN_DBLCLK) break;
      char entry[PATH_MAX];
      SendDlgItemMessage(dialog, lst2, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(entry));
      std::string name = realOf(session, entry);
      if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
      changeDirectory(dialog, session, joinPath(session.directory, name));
      break;
    }
    case cmb1:
      if (code == CBN_SELCHANGE) {
        LRESULT filter = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
        if (filter >= 0 && static_cast<size_t>(filter) < session.filters.size()) {
          session.pattern = session.filters[static_cast<size_t>(filter)].patterns;
          refresh(dialog, session);
          showName(dialog, session.pattern);
        }
      }
      break;
    default: break;
  }
}

BOOL fileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    onInit(dialog, *reinterpret_cast<Session*>(lParam));
    return TRUE;
  }
  // Null until WM_INITDIALOG has stored the session, so messages sent earlier get the default
  // handling.
  auto* session = reinterpret_cast<Session*>(GetWindowLong(dialog, GWL_USERDATA));
  if (!session) return FALSE;
  if (message == WM_COMMAND) {
    onCommand(dialog, *session, wParam, HIWORD(static_cast<DWORD>(lParam)));
    return TRUE;
  }
  return FALSE;
}

// Shows the dialog and waits for it to close. TRUE means OK was accepted and the path is in
// lpstrFile. After FALSE, lastError tells a failure from a Cancel.
BOOL run(OPENFILENAME* ofn, bool save) {
  lastError = 0;
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) {
    lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  // The dialog keeps a pointer to this local, which stays valid because DialogBoxIndirectParam
  // returns after the dialog has closed.
  Session session{ofn, save, {}, {}, {}, {}};
  const char* title = ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open";
  DialogTemplate templ{title, "Helv", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 36, 24, 264, 134,
                       kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])};
  int result = DialogBoxIndirectParam(ofn->hInstance, &templ, ofn->hwndOwner, fileDialogProc, reinterpret_cast<LPARAM>(&session));
  if (result == -1) lastError = CDERR_DIALOGFAILURE;
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace

}  // namespace platform::commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) { return platform::commdlg::run(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return platform::commdlg::run(ofn, true); }
DWORD CommDlgExtendedError() { return platform::commdlg::lastError; }
