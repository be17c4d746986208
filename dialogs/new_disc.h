#pragma once
// "New Disc" (CDADDNEW): types in a disc by hand. "Save" stores the working copy `editDisc` as an
// unassigned record (disc key 0); "&Assign" gives the typed names to the disc in the drive, stores
// them under its key and makes them current. Modeless from the main window with an all-zero working
// copy, modal over the browser (DialogBox) for a stored unassigned record at `selectedPosition`;
// then the dialog stores its own handle in `newDiscDialog`. Sets `discListChanged` when the
// browser's list must be rebuilt, and `selectedPosition` to the appended record after "&Assign".
//
// "Number of Tracks" (CDNOTRKS) is its small modal helper, run with the New Disc dialog as owner:
// a count of 1 to 98 replaces `editDisc.trackCount` and refills the New Disc dialog's track list;
// anything else is ignored and the dialog stays open.
#include "platform/types.h"

BOOL newDiscProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL numberOfTracksProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
