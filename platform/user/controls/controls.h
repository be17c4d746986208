#pragma once
// The predefined control classes: "button", "static", "scrollbar" and "listbox", drawn in the grey
// three-dimensional style.
//
// The window system calls registerControlClasses() at start-up, before the first CreateWindow;
// calling it again registers only the classes that are missing. Each control keeps its own state (created on
// WM_CREATE, freed on WM_DESTROY) and talks to its parent the classic way: WM_COMMAND with
// MAKELONG(hwnd, code) in lParam, WM_DRAWITEM for owner-drawn buttons, WM_HSCROLL / WM_VSCROLL
// for scroll bars, WM_CTLCOLOR for its colours (a parent that returns 0 gets the grey style).
namespace platform::user {

void registerControlClasses();

}  // namespace platform::user
