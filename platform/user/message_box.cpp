// MessageBox: the dialog manager's box once it is registered, else the host's own box (early
// start-up, and programs or tests that run without the dialog library).
#include "host/host.h"
#include "platform/dialogs.h"
#include "platform/user.h"

namespace {
platform::user::MessageBoxHandler handler = nullptr;
}

void platform::user::setMessageBoxHandler(MessageBoxHandler newHandler) { handler = newHandler; }

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (handler) return handler(owner, text ? text : "", caption ? caption : "Error", type);
  return platform::host::showMessageBox(owner, text ? text : "", caption ? caption : "", type);
}

BOOL MessageBeep(UINT type) {
  platform::host::beep(type);
  return TRUE;
}
