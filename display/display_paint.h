#pragma once
// The LED-style panel: its frame, the digits, the labels of the disc information.
//
// Geometry comes from the layout's anchor: R = ledRight, B = ledTop. The panel is black from
// (R - 101, B - 3) to (R, B + 22) inside a sunken frame from B - 5; the track number is drawn at
// (R - 78, B) and the time at (R - 48, B) with ledFont, opaque on black.
#include "platform/types.h"

// Digit colour of the player's state: green playing, yellow paused, red otherwise.
COLORREF digitColour();
// The whole display into the main window's paint context: panel, frame, labels and information
// fields (expanded mode only), the digits with the elapsed position, the four lights.
void paintDisplay(HDC dc);
// Draws the current entry's number and `position` (elapsed) through a context of `window`, moves
// the position bar's thumb to barValue when the bar exists, and stores position in trackPosition.
void showPosition(HWND window, DWORD position, int barValue);
// The track number ("%02ld") and the time ("%02ld:%02ld", 5 characters) in the digit colour,
// into dc at the panel's places. Used by the paint and by every position update.
void drawDigits(HDC dc, int track, DWORD minutes, DWORD seconds);
