#pragma once
// The owner-drawn transport buttons and the four indicator lights.
//
// Faces are 28 x 28 bitmaps: up 1100-1108, with focus +1000, pressed +2000 (pressed wins).
// Lights are bitmaps 4101-4104 (unlit) and 4201-4204 (lit), loaded for every draw.
#include "platform/types.h"
#include "platform/user.h"

// The main window's WM_DRAWITEM for buttons 102 to 109; anything else is ignored.
void drawButtonFace(const DRAWITEMSTRUCT* drawItem);
// Up face number of a button (102 by showPlayFace), 0 for any other control.
int buttonFaceNumber(int control);
// Draws light 4001 (P: Programmed), 4002 (S: OrderShuffled), 4003 (A point) or 4004 (B point)
// in its current state into the main window, through a context of its own. Nothing while the
// main window doesn't exist.
void drawLight(int lightNumber);
