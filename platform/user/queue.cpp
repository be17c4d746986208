// The message queue: sending, posting, retrieving (with WM_PAINT and WM_TIMER synthesised when
// nothing is queued), translating keys to characters and dispatching.
#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

#include "host/host.h"
#include "platform/kernel.h"
#include "user/instance_proxy.h"
#include "user/termination.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

std::deque<MSG> queue;
// Messages posted by other threads (a worker's result) wait here until the queue's own thread
// takes them in; everything else in the window system belongs to that one thread.
const std::thread::id queueThread = std::this_thread::get_id();
std::mutex foreignMutex;
std::deque<MSG> foreign;
bool quitPosted = false;
int quitCode = 0;
DWORD lastMessageTime = 0;
POINT lastMessagePos{};
POINT cursor{};

bool inRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

bool matchesWindow(HWND messageWindow, HWND filter) {
  return !filter || messageWindow == filter || IsChild(filter, messageWindow);
}

// Notes what a retrieved input message says about the keys and the mouse.
void noteInput(const MSG& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: setKeyDown(m.wParam, true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: setKeyDown(m.wParam, false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: setKeyDown(VK_LBUTTON, true); break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: setKeyDown(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: setKeyDown(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: setKeyDown(VK_RBUTTON, false); break;
    default: break;
  }
}

// Input waits in the host until a loop looks for it; a queue that never empties (messages posted
// as fast as they are handled) must not keep it waiting for good.
constexpr std::uint64_t kInputPollMs = 50;
std::uint64_t lastInputPoll = 0;

void pollInputWhenDue() {
  const std::uint64_t now = platform::clock::nowMs();
  if (now - lastInputPoll < kInputPollMs) return;
  lastInputPoll = now;
  platform::host::pollEvents();
}

void takeInForeign() {
  std::lock_guard lock(foreignMutex);
  while (!foreign.empty()) {
    MSG m = foreign.front();
    foreign.pop_front();
    // The window may have gone while the message travelled.
    if (m.hwnd == 0 || find(m.hwnd)) queue.push_back(m);
  }
}

bool peek(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  takeInForeign();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!inRange(it->message, first, last) || !matchesWindow(it->hwnd, filter)) continue;
    MSG m = *it;
    if (remove) {
      queue.erase(it);
      noteInput(m);
    }
    *out = m;
    return true;
  }
  if (quitPosted && !filter && inRange(WM_QUIT, first, last)) {
    *out = MSG{0, WM_QUIT, static_cast<WPARAM>(quitCode), 0, GetTickCount(), cursor};
    if (remove) quitPosted = false;
    return true;
  }
  if (inRange(WM_PAINT, first, last)) {
    HWND h = nextWindowToPaint();
    if (h && matchesWindow(h, filter)) {
      *out = MSG{h, WM_PAINT, 0, 0, GetTickCount(), cursor};
      return true;
    }
  }
  if (inRange(WM_TIMER, first, last) && takeDueTimer(out, filter, remove)) {
    out->time = GetTickCount();
    out->pt = cursor;
    return true;
  }
  return false;
}

}  // namespace

LRESULT send(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure = w.procedure;
  if (!procedure) return 0;
  return procedure(w.handle, message, wParam, lParam);
}

void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPoint) {
  cursor = screenPoint;
  // Mouse moves coalesce: only the latest position matters.
  if (message == WM_MOUSEMOVE && !queue.empty() && queue.back().message == WM_MOUSEMOVE &&
      queue.back().hwnd == window) {
    queue.back().lParam = lParam;
    queue.back().wParam = wParam;
    queue.back().pt = screenPoint;
    queue.back().time = GetTickCount();
    return;
  }
  queue.push_back(MSG{window, message, wParam, lParam, GetTickCount(), screenPoint});
  platform::host::wake();
}

void setCursorPos(POINT screenPoint) { cursor = screenPoint; }
POINT cursorPos() { return cursor; }

void dropMessagesFor(HWND window) {
  queue.erase(std::remove_if(queue.begin(), queue.end(), [window](const MSG& m) { return m.hwnd == window; }),
              queue.end());
}

void resetQueue() {
  queue.clear();
  {
    std::lock_guard lock(foreignMutex);
    foreign.clear();
  }
  quitPosted = false;
  quitCode = 0;
  cursor = POINT{};
}

bool queueEmpty() { return queue.empty() && !quitPosted; }

bool quitPending() { return quitPosted; }

}  // namespace platform::user

using namespace platform::user;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = find(window);
  if (!w) return 0;
  return send(*w, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::this_thread::get_id() != queueThread) {
    // Another thread may not look at the windows: the handle is checked when the message is taken in.
    {
      std::lock_guard lock(foreignMutex);
      foreign.push_back(MSG{window, message, wParam, lParam, 0, POINT{}});
    }
    platform::host::wakeFromOtherThread();
    return TRUE;
  }
  if (isInstanceProxy(window)) return postInstanceProxy(window, message, wParam, lParam);
  if (window && !find(window)) return FALSE;
  queue.push_back(MSG{window, message, wParam, lParam, GetTickCount(), cursor});
  platform::host::wake();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
  platform::host::wake();
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  start();
  if (!message) return FALSE;
  pollInputWhenDue();
  MSG m{};
  if (!peek(&m, window, first, last, (remove & PM_REMOVE) != 0)) {
    presentAll();
    platform::service::runDue();
    if (!peek(&m, window, first, last, (remove & PM_REMOVE) != 0)) return FALSE;
  }
  *message = m;
  if (remove & PM_REMOVE) {
    lastMessageTime = m.time;
    lastMessagePos = m.pt;
  }
  return TRUE;
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  start();
  if (!message) return FALSE;
  for (;;) {
    if (modalDepth() == 0) endRequested();
    if (PeekMessage(message, window, first, last, PM_REMOVE)) return message->message != WM_QUIT;
    if (!runIdleCheck()) {
      // The host can't wait (headless, nothing scripted): end the loop as WM_QUIT would.
      *message = MSG{0, WM_QUIT, 0, 0, GetTickCount(), cursor};
      return FALSE;
    }
  }
}

BOOL TranslateMessage(const MSG* message) {
  if (!message) return FALSE;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
  // The host puts the character the key types in the scan-code byte of lParam.
  unsigned char ch = static_cast<unsigned char>((message->lParam >> 16) & 0xFF);
  bool control = GetKeyState(VK_CONTROL) < 0;
  bool alt = GetKeyState(VK_MENU) < 0;
  if (control && !alt) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 'a' + 1);
    else if (ch >= 'A' && ch <= 'Z') ch = static_cast<unsigned char>(ch - 'A' + 1);
    else if (ch == '[' || ch == '\\' || ch == ']') ch = static_cast<unsigned char>(ch - 0x40);
    else if (ch != '\r' && ch != 0x1B && ch != '\b') ch = 0;
  }
  if (!ch) return FALSE;
  UINT charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character comes next, before any later input.
  queue.push_front(MSG{message->hwnd, charMessage, ch, message->lParam, message->time, message->pt});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* message) {
  if (!message) return 0;
  if (message->message == WM_TIMER && message->lParam) {
    TIMERPROC procedure = reinterpret_cast<TIMERPROC>(message->lParam);
    if (!timerExists(message->hwnd, message->wParam, procedure)) return 0;
    procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
    return 0;
  }
  Window* w = find(message->hwnd);
  if (!w) return 0;
  if (message->message == WM_PAINT) {
    deliverPaint(w->handle);
    return 0;
  }
  return send(*w, message->message, message->wParam, message->lParam);
}

DWORD GetMessageTime() { return lastMessageTime; }

DWORD GetMessagePos() {
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(lastMessagePos.x), static_cast<WORD>(lastMessagePos.y)));
}

// Every message comes from this one task.
BOOL InSendMessage() { return FALSE; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = cursor;
  return TRUE;
}
