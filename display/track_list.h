#pragma once
// The main window's track list: one row per entry of the current disc's play order.
#include "platform/types.h"

void fillTrackList(HWND window);
void clearTrackList();
void setDefaultTrackNames();
// Selects row `row` of the list without it counting as the user's choice; nothing in compact mode.
void selectTrackRow(int row);

// Clears the main window's track list and fills it again from currentDisc; nothing while the
// list doesn't exist.
void refillTrackList();
