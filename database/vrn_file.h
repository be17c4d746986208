#pragma once
// The .vrn file (the export's own format) as the import reads it: a checking pass over the whole
// file, then a reading pass, one disc at a time. No windows, no database.
//
// The grammar: a line is the bytes before an LF, which a CR must have preceded (CRs are not part
// of the line). A disc is an artist line, a title line and 1 to 99 track lines, each of 1 to 37
// bytes, then an empty line. Text after the last complete disc is checked but not imported.
#include <cstdint>
#include <cstdio>

#include "database/records.h"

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
