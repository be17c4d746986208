#pragma once
// The headless host's test interface: what was shown, and scripted answers.
#include <string>
#include <vector>

#include "platform/types.h"

namespace headless {

struct ShownMessageBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

// Every message box shown since the last reset, oldest first.
const std::vector<ShownMessageBox>& shownMessageBoxes();
// Queues the answer (IDOK, IDYES, IDNO, ...) for the next message box.
void answerMessageBox(int answer);
// Message boxes that found no scripted answer: each is a test fault (reported on standard error
// and answered with its default button so the test can go on to fail cleanly).
int unansweredMessageBoxes();
// Beeps sounded since the last reset, by type.
const std::vector<UINT>& beeps();
// Forgets everything shown, sounded and scripted.
void resetRecords();

}  // namespace headless
