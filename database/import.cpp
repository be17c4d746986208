/*
 * Adds the discs of a chosen .vrn file to the database in two passes over one stream. checkVrn
 * validates the file and counts its discs; after a rewind, readVrnDisc fills the shared editDisc
 * and saveEditDisc stores it, once per disc. The browser's list is rebuilt even when the second
 * pass stops early, since the discs saved before that stay.
 */
#include "database/import.h"

#include <cstring>

#include "app/globals.h"
#include "app/settings.h"
#include "database/browser.h"
#include "database/export.h"
#include "database/store.h"
#include "database/vrn_file.h"
#include "platform/commdlg.h"
#include "platform/dialogs.h"
#include "platform/user.h"

namespace {

void warn(HWND owner, const char* text) { MessageBox(owner, text, appName, MB_OK | MB_ICONEXCLAMATION); }

// The request keeps pointers to the caller's buffers, so they must outlive it, and file and
// fileTitle must hold the 256 bytes promised here.
OPENFILENAME openRequest(HWND owner, char* filters, char* file, char* fileTitle) {
  OPENFILENAME request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = filters;
  request.nFilterIndex = 1;
  request.lpstrFile = file;
  request.nMaxFile = 256;
  request.lpstrFileTitle = fileTitle;
  request.nMaxFileTitle = 256;
  request.lpstrTitle = "Import Data";
  request.Flags = OFN_HIDEREADONLY;
  return request;
}

// The list is emptied first because fillBrowserList only adds lines. Selection 1 is the list box's
// row 0.
void rebuildBrowser(HWND owner) {
  SendDlgItemMessage(owner, IDC_BROWSER_LIST, LB_RESETCONTENT, 0, 0);
  fillBrowserList(owner);
  SetDlgItemInt(owner, IDC_BROWSER_COUNT, discCount, FALSE);
  browserSelection = 1;
  SendDlgItemMessage(owner, IDC_BROWSER_LIST, LB_SETCURSEL, 0, 0);
}

}  // namespace

void importDatabase(HWND owner) {
  if (!checkDatabaseWritable()) return;
  char filters[256] = "";
  loadFilterList(2, filters, sizeof filters);
  char file[256] = "";
  char fileTitle[256] = "";
  OPENFILENAME request = openRequest(owner, filters, file, fileTitle);
  if (!GetOpenFileName(&request)) return;

  std::FILE* in = std::fopen(file, "rb");
  if (in == nullptr) {
    warn(owner, "Unable to open export file");
    return;
  }
  const VrnCheck check = checkVrn(in);
  if (check.error != VrnOk) {
    char text[96];
    std::snprintf(text, sizeof text, "%s - at line %lld", vrnErrorText(check.error), static_cast<long long>(check.line));
    warn(owner, text);
    std::fclose(in);
    return;
  }
  // The check has moved the stream on, so the second pass must start over.
  if (std::fseek(in, 0, SEEK_SET) != 0) {
    warn(owner, "Error seeking to start of file");
    std::fclose(in);
    return;
  }

  // The first failed save ends the import; its reason goes into the one closing message.
  holdStoreMessages();
  std::int64_t added = 0;
  for (std::int64_t disc = 0; disc < check.discs; ++disc) {
    // A file changed since its check stops the import where it no longer holds a whole disc.
    if (!readVrnDisc(in, editDisc)) break;
    // Marks the disc as not yet stored, so that it is saved as a new one.
    editDisc.inDatabase = 0;
    if (!saveEditDisc()) break;
    ++added;
  }
  const std::string failure = releaseStoreMessages();

  rebuildBrowser(owner);
  char text[160];
  // If the third of five saves fails, added is 2 and the held reason precedes "Added 2 Cd's".
  if (failure.empty()) {
    std::snprintf(text, sizeof text, "Added %lld Cd's", static_cast<long long>(added));
    if (beep != 0) MessageBeep(0);
    MessageBox(owner, text, appName, MB_OK);
  } else {
    std::snprintf(text, sizeof text, "%s - Added %lld Cd's", failure.c_str(), static_cast<long long>(added));
    if (beep != 0) MessageBeep(MB_ICONEXCLAMATION);
    warn(owner, text);
  }
  std::fclose(in);
}
