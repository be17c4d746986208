#include "transport/window_title.h"

#include "app/globals.h"
#include "platform/user.h"

void setUnknownDiscTitle() {
  if (mainWindow == 0) return;
  SetWindowText(mainWindow, "Vorn -");
  InvalidateRect(mainWindow, nullptr, TRUE);
}
