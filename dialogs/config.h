#pragma once
// The Configuration dialog "CDCONFIG": shows the settings of section "config" (track display,
// window title, track list height, volume device, system sounds, expand upwards, autoplay, data
// file path) and, on Ok, writes them all and applies those that need it.
//
// Run modally by the main window (command 906, through the pointer `configDialogProc`) with DialogBox, the main window as owner; the
// result is not used. Cancel and Close end it with nothing written or changed.
//
// Ok, in this order: a changed track list height from 1 to 99 (the first two characters of the
// field, read as "%d" reads them) is taken, written as typed and, in the expanded layout, rebuilds
// the main window at once (polling suspended meanwhile); any other height is ignored silently.
// Then "sound" (-1 with no device selected), "time", "title", "beep", "upexpand" and "autoplay"
// are taken and written. A data file path that doesn't end with "/" is refused with a message
// ("Path must end with '/'", beep first when system sounds are on) and the dialog stays open.
// A changed path switches the database there (an empty one is created when none exists),
// re-reads the disc count, writes "datafile", and recognises the disc in the drive again; when
// the database can't be opened there, the old path stays and the dialog stays open. Last, the
// window title is refreshed (by setting while playing) and the dialog ends.
#include "platform/types.h"

BOOL configProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
