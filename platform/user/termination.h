#pragma once
// Inside the window system: carrying out a request to end (see platform/session_end.h).
namespace platform::user {

// Carries a new request out (WM_CLOSE posted to the unowned top-level windows) and tells whether
// the program is ending. The outermost loop and each nested loop call it between messages, never
// while one is being handled, so that the closing happens at the outermost level.
bool endRequested();
// The request has been carried out: nested loops end at once.
bool ending();
// Forgets a request (the window system's shutdown, between tests).
void resetEnding();

}  // namespace platform::user
