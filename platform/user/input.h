#pragma once
// How a host hands input and native-window events to the window system. Positions are logical
// pixels in the top-level window's surface (the menu bar's top-left corner is (0, 0)).
#include <string>

#include "platform/types.h"

namespace platform::user::input {

enum Button { Left = 0, Right = 1, Middle = 2 };

void mouseMove(HWND topLevel, POINT surfacePoint);
void mouseButton(HWND topLevel, POINT surfacePoint, Button button, bool down);
void mouseWheel(HWND topLevel, POINT surfacePoint, int delta);  // 120 a notch, up positive
// A key went down (repeat: held and repeating) or up. character is what the key types with the
// modifiers held now (Windows-1252, 0 for none); TranslateMessage turns it into WM_CHAR.
void key(UINT virtualKey, bool down, bool repeat, unsigned char character);
// Text the user typed (UTF-8, from the desktop's input method: any layout, dead keys, compose).
// Each character becomes a WM_CHAR in the program's character set, "?" for one it lacks.
void text(const std::string& utf8);
// The modifiers the host sees, in case it missed a key-up (focus lost to another program).
void syncModifiers(bool shift, bool control, bool alt);

// Native window events.
void activated(HWND topLevel, bool active);
void moved(HWND topLevel, POINT surfaceOrigin);  // the user dragged the window
void minimized(HWND topLevel, bool minimized);
void closeRequested(HWND topLevel);  // the desktop's close button: WM_SYSCOMMAND SC_CLOSE
void exposed(HWND topLevel);         // the host lost its copy: present everything again

}  // namespace platform::user::input
