// The headless host: native windows are records, waiting runs the scripted idle actions, and the
// clock is virtual.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

#include "gdi/surface.h"
#include "headless.h"
#include "host/host.h"
#include "kernel/diagnostics.h"
#include "user/window_system.h"

namespace headless {
namespace {

std::map<HWND, HostWindow> records;
std::vector<HWND> order;  // creation order
std::deque<std::function<void()>> idleActions;
int faults = 0;

}  // namespace

std::vector<HostWindow> hostWindows() {
  std::vector<HostWindow> all;
  for (HWND h : order) all.push_back(*hostWindow(h));
  return all;
}

const HostWindow* hostWindow(HWND topLevel) {
  auto it = records.find(topLevel);
  if (it == records.end()) return nullptr;
  it->second.active = GetActiveWindow() == topLevel;
  return &it->second;
}

void whenIdle(std::function<void()> action) { idleActions.push_back(std::move(action)); }
int idleFaults() { return faults; }
int pendingIdleActions() { return static_cast<int>(idleActions.size()); }

void resetHostRecords() {
  idleActions.clear();
  faults = 0;
}

}  // namespace headless

namespace platform::host {

using headless::records;

void createWindow(const WindowSpec& spec) {
  headless::HostWindow r;
  r.window = spec.window;
  r.title = spec.title;
  r.topmost = spec.topmost;
  r.popup = spec.frame == Frame::None;
  r.surfaceOrigin = spec.surfaceOrigin;
  records[spec.window] = r;
  headless::order.push_back(spec.window);
}

void destroyWindow(HWND window) {
  records.erase(window);
  headless::order.erase(std::remove(headless::order.begin(), headless::order.end(), window), headless::order.end());
}

void showWindow(HWND window, Show state, bool activate) {
  auto it = records.find(window);
  if (it == records.end()) return;
  it->second.visible = state != Show::Hide;
  it->second.minimized = state == Show::Minimized;
  (void)activate;
}

void moveWindow(HWND window, POINT surfaceOrigin) {
  auto it = records.find(window);
  if (it != records.end()) it->second.surfaceOrigin = surfaceOrigin;
}

void resizeWindow(HWND) {}

void setTitle(HWND window, const std::string& title) {
  auto it = records.find(window);
  if (it != records.end()) it->second.title = title;
}

void setTopmost(HWND window, bool topmost) {
  auto it = records.find(window);
  if (it != records.end()) it->second.topmost = topmost;
}

void raiseWindow(HWND window) {
  auto it = records.find(window);
  if (it != records.end()) ++it->second.raised;
}

void present(HWND, RECT) {}

bool waitForEvents(std::uint64_t) {
  // Time only moves when a test moves it, so waiting means running the next scripted action.
  if (headless::idleActions.empty()) {
    ++headless::faults;
    platform::report("headless: a loop waited for input with no idle action scripted");
    return false;
  }
  std::function<void()> action = std::move(headless::idleActions.front());
  headless::idleActions.pop_front();
  action();
  return true;
}

// Scripted input arrives only when a loop waits.
void pollEvents() {}

void wake() {}
// The headless pump never sleeps: it finds the message on its next look.
void wakeFromOtherThread() {}

}  // namespace platform::host
