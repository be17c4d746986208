/*
 * Turns the discs of the database into text and writes them to a file the user picks.
 * exportDatabase walks the rows of the browser's list box, takes each disc's position from its
 * line, has loadDiscAt fill the shared editDisc and passes that to appendExportedDisc, which hands
 * it to the writer for the chosen format. The writers only append to a string and never touch the
 * file. The format comes from the filter chosen in the dialog, whose filter list loadFilterList
 * prepares.
 */
#include "database/export.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/globals.h"
#include "database/browser.h"
#include "database/store.h"
#include "platform/commdlg.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "transport/frames.h"

namespace {

constexpr char lineEnd[] = "\r\n";

// For example, 14025 frames are 3 minutes (13500) and 7 seconds (525), written "03:07". The two
// digits are a minimum width, so 100 minutes take three.
void appendTime(std::string& out, std::int32_t frames) {
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld", static_cast<long>(minutesOf(frames)),
                static_cast<long>(secondsOf(frames)));
  out += text;
}

// A text field of at most width bytes, up to its terminator.
std::string textOf(const char* field, int width) { return std::string(field, ::strnlen(field, static_cast<std::size_t>(width))); }

// The stored text is used as it stands and isn't compared with the track times.
std::string lengthOf(const DiscRecord& disc) {
  std::string length = textOf(disc.lengthText, lengthTextWidth);
  return length.empty() ? "00:00" : length;
}

// A comma-separated field: quoted (its quotes doubled) only when it holds a comma, so every name
// free of commas comes out exactly as it is. A line break, which no dialog can type but a damaged
// record may hold, is quoted too, so that it can't split the disc's line.
void appendCsvField(std::string& out, const std::string& field) {
  // For example, the field One, "Two" comes out as "One, ""Two""".
  if (field.find_first_of(",\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Limits the stored count to 0..maxTracks, so that the loops over disc.tracks stay inside the
// array even when a record holds a wild count.
int tracksOf(const DiscRecord& disc) {
  int count = disc.trackCount;
  if (count < 0) return 0;
  return count > maxTracks ? maxTracks : count;
}

// Two tracks give a line such as A,B,2,08:10,One,03:07,Two,05:03. The comma after the length is
// always written, so a disc without tracks ends in one: A,B,0,00:00,
void appendCsv(std::string& out, const DiscRecord& disc) {
  appendCsvField(out, textOf(disc.artist, nameWidth));
  out += ',';
  appendCsvField(out, textOf(disc.title, nameWidth));
  out += ',';
  out += std::to_string(disc.trackCount);
  out += ',';
  appendCsvField(out, lengthOf(disc));
  out += ',';
  const int tracks = tracksOf(disc);
  for (int j = 0; j < tracks; ++j) {
    appendCsvField(out, textOf(disc.tracks[j].name, nameWidth));
    out += ',';
    appendTime(out, disc.tracks[j].length);
    // Separates tracks only; the last time is followed directly by the line end.
    if (j + 1 < tracks) out += ',';
  }
  // A disc without tracks still ends its line.
  out += lineEnd;
}

void appendText(std::string& out, const DiscRecord& disc) {
  out += textOf(disc.artist, nameWidth) + lineEnd;
  out += textOf(disc.title, nameWidth) + lineEnd;
  out += std::to_string(disc.trackCount) + lineEnd;
  out += lengthOf(disc) + lineEnd;
  const int tracks = tracksOf(disc);
  for (int j = 0; j < tracks; ++j) {
    const std::string name = textOf(disc.tracks[j].name, nameWidth);
    // Padding counts bytes: a name of 10 gets 28 spaces, while one of 38 or more gets none and the
    // time follows it at once.
    out += name;
    // The time starts in column 39.
    if (name.size() < 38) out.append(38 - name.size(), ' ');
    appendTime(out, disc.tracks[j].length);
    out += lineEnd;
  }
  out += lineEnd;
}

// Neither the track count nor any time is written; the name lines alone stand for the tracks.
void appendVrn(std::string& out, const DiscRecord& disc) {
  out += textOf(disc.artist, nameWidth) + lineEnd;
  out += textOf(disc.title, nameWidth) + lineEnd;
  const int tracks = tracksOf(disc);
  for (int j = 0; j < tracks; ++j) out += textOf(disc.tracks[j].name, nameWidth) + lineEnd;
  out += lineEnd;
}

}  // namespace

// The index is 1-based, as the file dialog leaves it in nFilterIndex, so 0 and anything from 3 up
// select Vrn.
ExportFormat exportFormatOfFilter(DWORD filterIndex) {
  if (filterIndex == 1) return ExportFormat::Csv;
  if (filterIndex == 2) return ExportFormat::Text;
  return ExportFormat::Vrn;
}

void loadFilterList(UINT id, char* buffer, int size) {
  const int length = LoadString(appInstance, id, buffer, size);
  // Without text there is no last character to take as the separator, and buffer[length - 1] would
  // lie before the buffer.
  if (length <= 0) return;
  // For example, "Text|*.txt|" becomes two strings, "Text" and "*.txt". The zero put over the last
  // separator and the terminator behind it form the double zero that ends a filter list.
  const char separator = buffer[length - 1];
  for (int i = 0; i < length; ++i) {
    if (buffer[i] == separator) buffer[i] = '\0';
  }
}

void appendExportedDisc(std::string& out, const DiscRecord& disc, ExportFormat format) {
  switch (format) {
    case ExportFormat::Csv:
      appendCsv(out, disc);
      break;
    case ExportFormat::Text:
      appendText(out, disc);
      break;
    case ExportFormat::Vrn:
      appendVrn(out, disc);
      break;
  }
}

void exportDatabase(HWND owner) {
  char filters[256] = "";
  loadFilterList(1, filters, sizeof filters);
  char file[256] = "";
  char fileTitle[256] = "";
  OPENFILENAME request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = filters;
  request.nFilterIndex = 1;
  request.lpstrFile = file;
  request.nMaxFile = sizeof file;
  request.lpstrFileTitle = fileTitle;
  request.nMaxFileTitle = sizeof fileTitle;
  request.lpstrTitle = "Export Database";
  request.Flags = OFN_HIDEREADONLY;
  if (!GetSaveFileName(&request)) return;

  // Binary: the line ends are written as CR LF by the formats themselves.
  std::FILE* out = std::fopen(file, "wb");
  if (out == nullptr) {
    MessageBox(0, "Unable to create export file", appName, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Read only after the dialog has returned: it replaces the preselected 1 with the filter the
  // user left chosen.
  const ExportFormat format = exportFormatOfFilter(request.nFilterIndex);
  HWND list = GetDlgItem(owner, IDC_BROWSER_LIST);
  const LRESULT rows = SendMessage(list, LB_GETCOUNT, 0, 0);
  std::string text;
  for (int row = 0; row < rows; ++row) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    // A negative length is the list box's error value; such a row is skipped before the length is
    // used as a size.
    if (length < 0) continue;
    // The length leaves out the terminator, which LB_GETTEXT writes too, hence the extra byte.
    std::vector<char> line(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(line.data()));
    const std::int32_t position = positionOfLine(line.data());
    if (position < 0) continue;
    selectedPosition = position;
    // Opens and closes the database for this one disc, and replaces whatever editDisc held.
    loadDiscAt(selectedPosition);
    // The writers append, so without this each disc would be written again with every later one.
    text.clear();
    appendExportedDisc(text, editDisc, format);
    std::fwrite(text.data(), 1, text.size(), out);
  }
  std::fclose(out);
}
