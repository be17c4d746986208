#include "host/host.h"
#include "platform/user.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return platform::host::showMessageBox(owner, text ? text : "", caption ? caption : "", type);
}

BOOL MessageBeep(UINT type) {
  platform::host::beep(type);
  return TRUE;
}
