#pragma once
// Import of a .vrn file (the export's own format, read by database/vrn_file.h): every disc in it
// is added to the database as a new unassigned disc (key 0) with its artist, title and track
// names only. The whole file is checked first, so a malformed file adds nothing; a sound file is
// then read again and each disc saved as it is read.
#include "platform/types.h"

// The browser's Import button (owner: the browser). Asks for a file with GetOpenFileName (title
// "Import Data", filters of string 2), checks it, saves its discs through editDisc, rebuilds the
// browser's list and reports "Added %d Cd's". Failures: "Unable to open export file", "<error> -
// at line <n>", "Error seeking to start of file", all owned by the browser.
void importDatabase(HWND owner);
