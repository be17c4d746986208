#pragma once
// "View Database" (VORNASE): the modeless browser that lists every disc of the database, one line
// per disc, and runs Edit, Program, Delete, Export and Import on them.
//
// A list line is "artist\t title \tM \tposition": M is "U" for an unassigned disc (key 0), "P" for
// a programmed one, else a space; position is the disc's 0-based index entry. The list box sorts
// the lines without regard to case, so rows and positions are unrelated: commands read the
// position back from the selected line. Tabs inside an artist or title are listed as spaces, so
// the position always follows the third tab.
//
// The disc dialogs (Edit Disc, New Disc, Program Disc) run modally over the browser. While one of
// them is open modeless from the main window, its working copy `editDisc` is in use: the browser
// then refuses Edit, Program and Delete with a message, and Export and Import put the working copy
// back when they are done.
#include <cstdint>

#include "platform/types.h"
#include "resources/browser_ids.h"


// The browser's window handle, or 0 while no browser exists. The main window sets it when it
// creates the browser; the browser clears it when it closes.
extern HWND browserDialog;
// The selected row, 1-based.
extern int browserSelection;
// Index position of the disc that the last command took from the list (the New Disc dialog's
// Assign moves it to the disc it appends).
extern std::int32_t selectedPosition;
// Set by the Edit Disc and New Disc dialogs when the list must be rebuilt (artist or title
// changed, a disc assigned); the browser clears it before it runs one of them.
extern std::uint8_t discListChanged;

// The dialog procedure of "VORNASE".
BOOL browserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Adds one line per disc to list 700 of dialog (which the caller has emptied) and sets its tab
// stops. False, listing nothing, when discCount is 0 or the database can't be opened.
bool fillBrowserList(HWND dialog);

// Empties the browser's disc list and fills it again from the files; nothing while
// browserDialog is 0.
void refillBrowserList();

// The browser's list, count and selection started afresh from the files, as at opening: the
// database under it has been replaced (another data directory), and its rows' positions would
// name other discs. Nothing while browserDialog is 0.
void reloadBrowser();

// The position written after the third tab of a list line; -1 when the line has none.
std::int32_t positionOfLine(const char* line);

// The 1-based row of the browser's list whose line carries position; discCount when none does.
int rowOfPosition(std::int32_t position);
