#pragma once
// What the three disc dialogs (Edit Disc, New Disc, Program Disc) do alike: close themselves the
// way they were opened, write their copy of the disc through the store, and title the main window.
#include "database/records.h"
#include "platform/types.h"

// Closes a disc dialog: EndDialog when it runs modally over the browser, else DestroyWindow and
// the menu state recomputed. handle (the dialog's global) becomes 0 both ways.
void closeDiscDialog(HWND dialog, HWND& handle, bool modal);

// What a dialog's save writes: New Disc the whole disc, Edit Disc the names (artist, title,
// tracks), Program Disc the play order (programme, Programmed and OrderShuffled). The rest is
// taken from the record as it is stored now, so that a dialog open beside another one never
// writes back the other's work from its old copy.
enum class DiscPart { Whole, Names, Order };

// Copies disc into editDisc and writes it with saveEditDisc. A disc with a key goes over the
// record stored under that key, wherever it now lies (another dialog may have stored, moved or
// deleted records since the copy was taken), so that a key is never stored twice; a copy whose
// record is gone is appended anew, whole. A disc without a key keeps its own place. Returns false,
// with the store's message shown once, when the files can't be opened; editDisc then holds disc.
bool saveWorkingCopy(const DiscRecord& disc, DiscPart part);

// updateWindowTitle by setting while the drive plays, else with the disc title.
void titleMainWindow();

// The main window shows currentDisc's new names: the title, the track list (its row orderIndex
// selected again) and the artist and title fields.
void showCurrentDiscNames();

// The "beep" setting's system sound before a message box of a dialog.
void beepFor(UINT iconType);
