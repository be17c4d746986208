#pragma once
// Turning the disc in the drive into the current disc, and the main window's title.
#include "platform/types.h"

void recogniseDisc(HWND window);
void resetPlayOrder();

enum class TitleSource { DiscTitle, BySetting };
// "Vorn - %s" with the disc title, or, by setting, the artist (1), the disc title (2) or the
// name of the current track (any other value).
void updateWindowTitle(TitleSource source);
