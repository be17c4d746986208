#pragma once
// Ending at the session's request.
//
// After endOnSignals, SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, a closed terminal) end the
// program the way its user would: every nested loop (dialogs, message boxes, file dialogs, menu
// and scroll-bar tracking) ends as if cancelled (DialogBox and MessageBox return 0), nested loops
// started afterwards end at once, and each top-level window without an owner is sent WM_CLOSE at
// the outermost level (with no such window, WM_QUIT with 0 is posted). Call it once at start-up,
// before any other thread exists. requestEnd does the same for a host whose desktop asks the
// program to quit.
namespace platform::user {

void endOnSignals();
void requestEnd();

}  // namespace platform::user
