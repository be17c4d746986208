#pragma once
// The "button" class's state and painting, shared by its window procedure (button.cpp) and its
// pictures (button_paint.cpp).
#include "platform/user.h"
#include "user/controls/control_common.h"

namespace platform::user::controls {

struct ButtonState {
  UINT check = 0;            // BM_SETCHECK: 0, 1, or 2 (indeterminate, three-state only)
  bool focused = false;
  bool spaceDown = false;    // Space held while focused: pressed look, click on release
  bool highlighted = false;  // BM_SETSTATE
  PressTracker mouse;
  HFONT font = 0;            // WM_SETFONT; 0 = system font
};

void registerButtonClass();
// The state of a button window, or nullptr for any other window.
const ButtonState* buttonState(HWND hwnd);
bool buttonShowsPressed(const ButtonState& s);

// Draws the whole button on dc (client coordinates). Owner-drawn buttons send WM_DRAWITEM to the
// parent with odAction (ODA_DRAWENTIRE, ODA_SELECT or ODA_FOCUS); the others ignore it and
// draw everything.
void drawButton(HWND hwnd, HDC dc, UINT odAction);

}  // namespace platform::user::controls
