#pragma once
// The main window's children in the two display modes, the menu's attachment and the Tab ring.
#include <cstdint>

#include "platform/types.h"

extern std::int16_t charWidth;   // average character width of the system font
extern std::int16_t lineHeight;  // label font height plus external leading
extern HMENU mainMenu;           // "VORNMENU", loaded at the first expanded layout
extern std::int16_t ledRight;    // x of the display area's right edge
extern std::int16_t ledTop;      // y at which the display's text starts

// Children; 0 while they don't exist (list, bar and statics exist only in expanded mode).
extern HWND trackListBox;
extern HWND positionBar;
extern HWND artistField;
extern HWND titleField;
extern HWND lengthField;
extern HWND tracksField;
extern HWND infoFrame;

extern HWND focusRing[10];
extern std::int16_t focusIndex;

// Layout arithmetic: a × multiplier / divisor in signed 16 bits, the product first, the
// remainder discarded.
std::int16_t scaled(std::int16_t a, int multiplier, int divisor);

void buildLayout(HWND window, int modeSwitch);
void destroyLayout();
void switchDisplayMode();

// Back to the values at program load (all handles 0, metrics 0, no menu); for restarting the
// program in tests.
void resetLayoutGlobals();
