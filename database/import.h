#pragma once
// Import of a .vrn file (the export's own format): every disc in it is added to the database as a
// new unassigned disc (key 0) with its artist, title and track names only. The whole file is
// checked first, so a malformed file adds nothing; a sound file is then read again and each disc
// saved as it is read.
//
// The grammar: a line is the bytes before an LF, which a CR must have preceded (CRs are not part
// of the line). A disc is an artist line, a title line and 1 to 99 track lines, each of 1 to 37
// bytes, then an empty line. Text after the last complete disc is checked but not imported.
#include <cstdint>
#include <cstdio>

#include "database/records.h"
#include "platform/types.h"

enum VrnError { VrnOk = 0, VrnLineTooLong = 1, VrnNoTracks = 2, VrnUnexpectedEndOfLine = 3 };

struct VrnCheck {
  int error = VrnOk;
  std::int64_t line = 1;   // the 1-based line on which the error was found
  std::int64_t discs = 0;  // complete discs before the end of the file (or the error)
};

// The checking pass over file from its current position to its end or the first error.
VrnCheck checkVrn(std::FILE* file);

// The error's text: "Line too long", "No tracks", "Unexpcted end of line"; "" for VrnOk.
const char* vrnErrorText(int error);

// The reading pass: the next disc of a file that checkVrn accepted, into record (cleared first:
// artist, title, names, trackCount = orderCount = the number of names). It reads the same lines
// the check did, never past the end of the file, never more than 99 names or 37 bytes to a text.
// False, with record cleared, when no complete disc follows (which a checked file never has).
bool readVrnDisc(std::FILE* file, DiscRecord& record);

// The browser's Import button (owner: the browser). Asks for a file with GetOpenFileName (title
// "Import Data", filters of string 2), checks it, saves its discs through editDisc, rebuilds the
// browser's list and reports "Added %d Cd's". Failures: "Unable to open export file", "<error> -
// at line <n>", "Error seeking to start of file", all owned by the browser.
void importDatabase(HWND owner);
