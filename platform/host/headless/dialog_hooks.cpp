// The headless host's side of message boxes shown as dialogs, and an in-memory desktop clipboard.
#include <string>

#include "headless.h"
#include "host/host.h"
#include "platform/user.h"

namespace headless::internal {
void recordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int takeAnswer(LPCSTR text, LPCSTR caption, UINT type);
}  // namespace headless::internal

namespace {
std::string desktopClipboard;
}

namespace platform::host {

void messageBoxOpened(HWND box, HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  headless::internal::recordMessageBox(owner, text, caption, type);
  // Answered when the box's loop has run every action queued before it (a test may let time pass
  // while the box waits); with no scripted answer the box gets its default one and a fault.
  std::string savedText = text ? text : "";
  std::string savedCaption = caption ? caption : "";
  headless::whenIdle([box, savedText, savedCaption, type] {
    if (!IsWindow(box)) return;
    int answer = headless::internal::takeAnswer(savedText.c_str(), savedCaption.c_str(), type);
    SendMessage(box, WM_COMMAND, static_cast<WPARAM>(answer), MAKELPARAM(0, kMessageBoxAnswer));
  });
}

void setClipboardText(LPCSTR text) { desktopClipboard = text ? text : ""; }

bool getClipboardText(std::string& text) {
  text = desktopClipboard;
  return !desktopClipboard.empty();
}

}  // namespace platform::host
