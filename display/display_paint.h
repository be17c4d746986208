#pragma once
// The LED-style panel: its frame, the digits, the labels of the disc information.
#include "platform/types.h"

// Digit colour of the player's state: green playing, yellow paused, red otherwise.
COLORREF digitColour();
void paintDisplay(HDC dc);
void showPosition(HWND window, DWORD position, int barValue);
