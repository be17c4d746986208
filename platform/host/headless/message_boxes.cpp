#include <cstdio>
#include <deque>

#include "headless.h"
#include "host/host.h"
#include "kernel/diagnostics.h"
#include "platform/user.h"

namespace {

std::vector<headless::ShownMessageBox> shown;
std::deque<int> answers;
std::vector<UINT> sounded;
int unanswered = 0;

int defaultAnswer(UINT type) {
  if ((type & MB_TYPEMASK) == MB_YESNO) return (type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
  return IDOK;
}

}  // namespace

namespace headless {

const std::vector<ShownMessageBox>& shownMessageBoxes() { return shown; }
void answerMessageBox(int answer) { answers.push_back(answer); }
int unansweredMessageBoxes() { return unanswered; }
const std::vector<UINT>& beeps() { return sounded; }

void resetHostRecords();

void resetRecords() {
  resetHostRecords();
  shown.clear();
  answers.clear();
  sounded.clear();
  unanswered = 0;
}

}  // namespace headless

namespace headless::internal {

// The dialog boxes of the window system record a box when it opens and take its answer when its
// loop is idle (dialog_hooks.cpp); the host's own box does both at once.
void recordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) { shown.push_back({owner, text, caption, type}); }

bool popAnswer(int& answer) {
  if (answers.empty()) return false;
  answer = answers.front();
  answers.pop_front();
  return true;
}

int takeAnswer(LPCSTR text, LPCSTR caption, UINT type) {
  if (answers.empty()) {
    ++unanswered;
    platform::report("headless: unanswered message box \"%s\": \"%s\"", caption, text);
    return defaultAnswer(type);
  }
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace headless::internal

namespace platform::host {

int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  headless::internal::recordMessageBox(owner, text, caption, type);
  return headless::internal::takeAnswer(text, caption, type);
}

void beep(UINT type) { sounded.push_back(type); }

}  // namespace platform::host
