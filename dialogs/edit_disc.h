#pragma once
// "Edit Disc" (CDINPUT): names the disc held in the working copy `editDisc` (artist, title, track
// names) and saves it with saveEditDisc. Modeless from the main window (the main window stores the
// handle CreateDialog returns), modal over the browser (DialogBox, the browser as owner; the dialog
// stores its own handle in `editDialog` then). A save of the disc in the drive updates
// `currentDisc` and the main window but keeps the play order in use. Sets `discListChanged` when
// the artist or the title changed.
#include "platform/types.h"

BOOL editDiscProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
