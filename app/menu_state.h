#pragma once
// Which menu commands are available, and the reset to "no disc".
#include "platform/types.h"

// The browser or one of the three disc dialogs is open. Edit Disc, Program Disc and View Database
// are then grayed, and Edit and Program refused (one dialog at a time for the disc in the drive);
// New Disc stays available beside Edit Disc or Program Disc, since each dialog saves only its own
// part of a disc.
bool discDialogOpen();
void enableMenuItems();
void grayForDialog();
void grayForNoDisc();
void resetToNoDisc(HWND window);
