#pragma once
// The main window's track list.

// Clears the main window's track list and fills it again from currentDisc; nothing while the
// list doesn't exist.
void refillTrackList();
