#include <cstdio>
#include <deque>

#include "headless.h"
#include "host/host.h"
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

void resetRecords() {
  shown.clear();
  answers.clear();
  sounded.clear();
  unanswered = 0;
}

}  // namespace headless

namespace platform::host {

int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  shown.push_back({owner, text, caption, type});
  if (answers.empty()) {
    ++unanswered;
    std::fprintf(stderr, "headless: unanswered message box \"%s\": \"%s\"\n", caption, text);
    return defaultAnswer(type);
  }
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

void beep(UINT type) { sounded.push_back(type); }

}  // namespace platform::host
