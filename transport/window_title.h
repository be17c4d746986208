#pragma once
// The main window's title, built here alone: "Vorn - " and what it names.
#include "platform/types.h"

// The title of a main window whose disc has no name: at its creation and for an unknown disc.
extern const char untitledCaption[];  // "Vorn -"

enum class TitleSource { DiscTitle, BySetting };
// "Vorn - %s" with the disc title, or, by setting, the artist (1), the disc title (2) or the
// name of the current track (any other value). Nothing while the main window doesn't exist.
void updateWindowTitle(TitleSource source);

// Titles the main window untitledCaption (the disc in the drive is not in the database) and
// repaints it; nothing while the main window doesn't exist.
void setUnknownDiscTitle();

// Titles window "Vorn - no disc": the drive is empty.
void setNoDiscTitle(HWND window);
