// Timers on the platform clock. A due timer yields one WM_TIMER when the queue is looked at, and
// its next due time counts from that moment, so a late timer never delivers a backlog.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/host.h"
#include "platform/kernel.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

// The shortest interval honoured; shorter ones (0 included) would keep a loop from ever idling.
constexpr UINT kMinimumInterval = 10;

struct Timer {
  HWND window;
  UINT id;
  UINT interval;
  TIMERPROC procedure;
  std::uint64_t due;
  std::uint64_t order;  // creation order breaks ties between timers due together
};

std::vector<Timer> timers;
std::uint64_t nextOrder = 0;
UINT nextTaskTimerId = 1;

}  // namespace

std::uint64_t nextTimerDue() {
  std::uint64_t due = UINT64_MAX;
  for (const Timer& t : timers) due = std::min(due, t.due);
  return due;
}

bool takeDueTimer(MSG* message, HWND filter, bool remove) {
  std::uint64_t now = platform::clock::nowMs();
  Timer* best = nullptr;
  for (Timer& t : timers) {
    if (t.due > now) continue;
    if (filter && t.window != filter && !IsChild(filter, t.window)) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
  }
  if (!best) return false;
  message->hwnd = best->window;
  message->message = WM_TIMER;
  message->wParam = static_cast<WPARAM>(best->id);
  message->lParam = reinterpret_cast<LPARAM>(best->procedure);
  if (remove) best->due = now + best->interval;
  return true;
}

bool timerExists(HWND window, UINT id, TIMERPROC procedure) {
  return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) {
    return t.window == window && t.id == id && t.procedure == procedure;
  });
}

void killTimersOf(HWND window) {
  timers.erase(std::remove_if(timers.begin(), timers.end(), [window](const Timer& t) { return t.window == window; }),
               timers.end());
}

void resetTimers() {
  timers.clear();
  nextOrder = 0;
  nextTaskTimerId = 1;
}

}  // namespace platform::user

using namespace platform::user;

UINT SetTimer(HWND window, UINT id, UINT interval, TIMERPROC procedure) {
  start();
  if (window && !find(window)) return 0;
  if (!window) {
    // Timers of the task get an id of their own.
    id = nextTaskTimerId++;
  }
  interval = std::max(interval, kMinimumInterval);
  std::uint64_t due = platform::clock::nowMs() + interval;
  for (Timer& t : timers) {
    if (t.window == window && t.id == id) {
      t.interval = interval;
      t.procedure = procedure;
      t.due = due;
      return window && id == 0 ? 1 : id;
    }
  }
  timers.push_back(Timer{window, id, interval, procedure, due, nextOrder++});
  platform::host::wake();
  return id == 0 && window ? 1 : id;
}

BOOL KillTimer(HWND window, UINT id) {
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
