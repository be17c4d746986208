#include "database/import.h"

#include <cstring>

#include "app/globals.h"
#include "app/settings.h"
#include "database/browser.h"
#include "database/export.h"
#include "database/store.h"
#include "platform/commdlg.h"
#include "platform/dialogs.h"
#include "platform/user.h"

namespace {

constexpr int longestLine = nameWidth - 1;
constexpr int fewestLines = 3;                  // artist, title, one track
constexpr int mostLines = 2 + maxTracks;        // artist, title, 99 tracks

void warn(HWND owner, const char* text) { MessageBox(owner, text, appName, MB_OK | MB_ICONEXCLAMATION); }

// One line of the reading pass: the bytes before the next LF, CRs left out (the check counted
// them out of the length too). Keeps at most longestLine bytes; length is the full count.
// False at the end of the file before an LF.
bool readLine(std::FILE* file, char (&text)[nameWidth], std::int64_t& length) {
  std::memset(text, 0, sizeof text);
  length = 0;
  for (;;) {
    const int c = std::fgetc(file);
    if (c == EOF) return false;
    if (c == '\n') return true;
    if (c == '\r') continue;
    if (length < longestLine) text[length] = static_cast<char>(c);
    ++length;
  }
}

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

void rebuildBrowser(HWND owner) {
  SendDlgItemMessage(owner, IDC_BROWSER_LIST, LB_RESETCONTENT, 0, 0);
  fillBrowserList(owner);
  SetDlgItemInt(owner, IDC_BROWSER_COUNT, discCount, FALSE);
  browserSelection = 1;
  SendDlgItemMessage(owner, IDC_BROWSER_LIST, LB_SETCURSEL, 0, 0);
}

}  // namespace

VrnCheck checkVrn(std::FILE* file) {
  VrnCheck check;
  std::int64_t group = 0;
  std::int64_t length = 0;
  bool sawCr = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c == '\r') {
      sawCr = true;
    } else if (c == '\n') {
      if (!sawCr) {
        check.error = VrnUnexpectedEndOfLine;
        return check;
      }
      sawCr = false;
      if (length > longestLine) {
        check.error = VrnLineTooLong;
        return check;
      }
      if (length > 0) {
        ++group;
        length = 0;
        ++check.line;
      } else if (group >= fewestLines && group <= mostLines) {
        ++check.discs;
        group = 0;
        ++check.line;
      } else {
        check.error = VrnNoTracks;
        return check;
      }
    } else {
      ++length;
    }
  }
  return check;
}

const char* vrnErrorText(int error) {
  switch (error) {
    case VrnLineTooLong:
      return "Line too long";
    case VrnNoTracks:
      return "No tracks";
    case VrnUnexpectedEndOfLine:
      return "Unexpcted end of line";
    default:
      return "";
  }
}

bool readVrnDisc(std::FILE* file, DiscRecord& record) {
  std::memset(&record, 0, sizeof record);
  int lines = 0;
  for (;;) {
    char text[nameWidth];
    std::int64_t length = 0;
    if (!readLine(file, text, length) || length > longestLine) break;
    if (length == 0) {
      if (lines < fewestLines) break;
      record.trackCount = static_cast<std::int16_t>(lines - 2);
      record.orderCount = record.trackCount;
      return true;
    }
    if (lines == mostLines) break;
    char* field = lines == 0 ? record.artist : lines == 1 ? record.title : record.tracks[lines - 2].name;
    std::memcpy(field, text, nameWidth);
    ++lines;
  }
  std::memset(&record, 0, sizeof record);
  return false;
}

void importDatabase(HWND owner) {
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
  if (std::fseek(in, 0, SEEK_SET) != 0) {
    warn(owner, "Error seeking to start of file");
    std::fclose(in);
    return;
  }

  std::int64_t added = 0;
  for (std::int64_t disc = 0; disc < check.discs; ++disc) {
    // A file changed since its check stops the import where it no longer holds a whole disc.
    if (!readVrnDisc(in, editDisc)) break;
    editDisc.inDatabase = 0;
    if (!saveEditDisc()) break;
    ++added;
  }

  rebuildBrowser(owner);
  char text[64];
  std::snprintf(text, sizeof text, "Added %lld Cd's", static_cast<long long>(added));
  if (beep != 0) MessageBeep(0);
  MessageBox(owner, text, appName, MB_OK);
  std::fclose(in);
}
