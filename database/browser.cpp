#include "database/browser.h"

HWND browserDialog = 0;

void refillBrowserList() {
  if (browserDialog == 0) return;
  // The list itself arrives with the browser dialog.
}
