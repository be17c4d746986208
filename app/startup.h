#pragma once
// Start-up and the message loop, split so that tests can run the program without the real loop.
#include "platform/types.h"
#include "platform/user.h"

// Start-up to the running timer: single instance, class, font, database, settings, main window,
// shortcuts, timer 1. False when the program must end at once (a previous instance was brought
// forward, or the database could not be opened); `exitCode` then holds the code to return.
bool startUp(HINSTANCE instance, HINSTANCE previous, int showCommand, int& exitCode);

// One message of the loop: shortcuts first, then the open modeless dialogs in their order
// (volume, programme, edit disc, new disc, browser), then translation and dispatch.
void processMessage(MSG& message);

// The loop until the quit message; returns its wParam.
int runMessageLoop();

// Puts the shell's globals (handles, fonts, layout, menu, dialog handles, settings) back to their
// values at program load, so that a test can start the program again in the same process.
void resetShellGlobals();
