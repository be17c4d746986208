#pragma once
// Which menu commands are available, and the reset to "no disc".
#include "platform/types.h"

void enableMenuItems();
void grayForDialog();
void grayForNoDisc();
void resetToNoDisc(HWND window);
