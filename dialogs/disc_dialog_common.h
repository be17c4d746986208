#pragma once
// What the three disc dialogs (Edit Disc, New Disc, Program Disc) do alike: close themselves the
// way they were opened, write their copy of the disc through the store, and title the main window.
#include "database/records.h"
#include "platform/types.h"

// Closes a disc dialog: EndDialog when it runs modally over the browser, else DestroyWindow and
// the menu state recomputed. handle (the dialog's global) becomes 0 both ways.
void closeDiscDialog(HWND dialog, HWND& handle, bool modal);

// Copies disc into editDisc and writes it with saveEditDisc. A stored disc with a key is looked
// up again first: another dialog may have deleted records since the copy was taken (which moves
// the records after it), and a copy whose record is gone is appended anew rather than written
// over another disc's bytes. Returns saveEditDisc's result; editDisc then holds the saved disc.
bool saveWorkingCopy(const DiscRecord& disc);

// updateWindowTitle by setting while the drive plays, else with the disc title.
void titleMainWindow();

// The main window shows currentDisc's new names: the title, the track list (its row orderIndex
// selected again) and the artist and title fields.
void showCurrentDiscNames();

// The "beep" setting's system sound before a message box of a dialog.
void beepFor(UINT iconType);
