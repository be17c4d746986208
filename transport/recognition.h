#pragma once
// Turning the disc in the drive into the current disc.
#include "platform/types.h"

// Reads the open device (time format TMSF) into currentDisc: key, length text, track lengths,
// then the database record or the default names; resets the play order and the player's place in
// it (orderPositionPending set, orderIndex 0, currentTrack and shownTrack the first entry); titles
// the window with the disc title, fills the information fields and the track list (expanded mode)
// and refreshes the menu and the P and S lights. A drive that reports more than 99 tracks gives the first 99; a failed
// count query gives no tracks.
void recogniseDisc(HWND window);
// playOrder of currentDisc becomes 1, 2, ..., 99.
void resetPlayOrder();

// The disc key: the disc length's MSF value XOR each track's MSF value shifted left by its track
// number (trackLengths[0] is track 1). Bits shifted past bit 31 are lost, so tracks from 32 on
// don't count.
DWORD discKeyOf(DWORD discLength, const DWORD* trackLengths, int trackCount);
