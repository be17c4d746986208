#pragma once
// Names for the disc in the drive from outside the database. CD-Text is shown as soon as the disc
// is recognised; a local freedb archive and the online services are asked on a worker thread,
// whose result comes back to the main window as WM_NAMESFOUND. The window never waits for it.
//
// One exact match for a disc the database doesn't know is stored as the disc's names; several
// wait for the user's choice; names already in the database are replaced only when the user says
// so. Nothing is taken while a disc dialog or the browser is open: they hold copies of the disc.
#include "platform/user.h"

// The main window's message: a look-up has ended.
constexpr UINT WM_NAMESFOUND = WM_USER + 0x0F15;

// Disc recognition, once the database has been asked: reads the disc's IDs and CD-Text from the
// open device. A disc the database doesn't know takes the CD-Text names into currentDisc.
void takeDiscNames();
// Disc recognition, once the window shows the disc: for a disc the database doesn't know, looks
// its names up in the local archive, and on the network too when [lookup] auto=1.
void lookUpRecognisedDisc(HWND window);
// The "Look Up Names..." command: every source for the disc in the drive; the user hears of the
// outcome whatever it is.
void lookUpCurrentDisc(HWND window);
// WM_NAMESFOUND.
void onNamesFound(HWND window);
// True from the start of a look-up until its result has been taken in.
bool lookUpRunning();
// The main window's destruction: a look-up in progress is abandoned and its thread joined.
void stopLookUp();
