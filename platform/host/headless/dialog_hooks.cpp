// The headless host's side of message boxes shown as dialogs, and an in-memory desktop clipboard.
#include <string>

#include "headless.h"
#include "host/host.h"
#include "platform/user.h"

namespace headless::internal {
void recordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
bool popAnswer(int& answer);
int takeAnswer(LPCSTR text, LPCSTR caption, UINT type);
}  // namespace headless::internal

namespace {
std::string desktopClipboard;
}

namespace platform::host {

void messageBoxOpened(HWND box, HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  headless::internal::recordMessageBox(owner, text, caption, type);
  // A scripted answer ends the box as soon as its loop runs. Without one the box waits for the
  // idle actions queued so far (a test may let time pass or press the box's keys); if it is
  // still up when they have run, it is a fault and gets its default button.
  int answer = 0;
  if (headless::internal::popAnswer(answer)) {
    PostMessage(box, WM_COMMAND, static_cast<WPARAM>(answer), MAKELPARAM(0, kMessageBoxAnswer));
    return;
  }
  std::string savedText = text ? text : "";
  std::string savedCaption = caption ? caption : "";
  headless::whenIdle([box, savedText, savedCaption, type] {
    if (!IsWindow(box) || GetActiveWindow() != box) return;
    int late = headless::internal::takeAnswer(savedText.c_str(), savedCaption.c_str(), type);
    SendMessage(box, WM_COMMAND, static_cast<WPARAM>(late), MAKELPARAM(0, kMessageBoxAnswer));
  });
}

void setClipboardText(const std::string& text) { desktopClipboard = text; }

bool getClipboardText(std::string& text) {
  text = desktopClipboard;
  return !desktopClipboard.empty();
}

bool openDisplay() { return true; }

}  // namespace platform::host

namespace headless {

std::string desktopClipboardText() { return desktopClipboard; }
void copyOnDesktop(const std::string& utf8) { desktopClipboard = utf8; }

}  // namespace headless
