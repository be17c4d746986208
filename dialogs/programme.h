#pragma once
// "Program Disc" (CDPROG): sets the play order of the disc in the working copy `editDisc` by moving
// tracks between the available list and the programme list. "Save" writes the programme, the play
// order and the Programmed bit with saveEditDisc and, when the disc is the one in the drive, stops
// playback and takes the new order into `currentDisc`. "Cancel" puts the flags back as they were.
// Modeless from the main window, modal over the browser (DialogBox, the browser as owner).
#include "platform/types.h"

BOOL programmeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
