#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "kernel/descriptor_watch.h"
#include "platform/kernel.h"

namespace platform {
namespace {

MessagePoster poster;
ProblemHandler problemHandler;

struct Entry {
  service::Task task;
  int fd = -1;  // a watching task runs when this is ready or at `due`, not at every pass
  std::uint64_t due = 0;
};
std::map<int, Entry> tasks;
int nextTaskId = 1;

}  // namespace

void setMessagePoster(MessagePoster newPoster) { poster = std::move(newPoster); }

void setProblemHandler(ProblemHandler handler) { problemHandler = std::move(handler); }

void reportProblem(const std::string& text) {
  if (problemHandler) problemHandler(text);
}

BOOL postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return poster ? poster(window, message, wParam, lParam) : FALSE;
}

namespace service {

int add(Task task) {
  int id = nextTaskId++;
  tasks.emplace(id, Entry{std::move(task)});
  return id;
}

int addWatching(int fd, Task task) {
  int id = nextTaskId++;
  tasks.emplace(id, Entry{std::move(task), fd, 0});
  watch::add(id, fd);
  return id;
}

void remove(int id) {
  tasks.erase(id);
  watch::remove(id);
}

void setWaker(std::function<void()> waker) { watch::setWaker(std::move(waker)); }

// The watching tasks whose descriptors have something now. Asked here rather than of the
// watcher thread, which only wakes the loop: so a pass sees input that arrived just before it.
std::vector<int> readyNow() {
  std::vector<pollfd> set;
  std::vector<int> ids;
  for (const auto& [id, entry] : tasks) {
    if (entry.fd < 0) continue;
    set.push_back(pollfd{entry.fd, POLLIN, 0});
    ids.push_back(id);
  }
  std::vector<int> ready;
  if (set.empty() || poll(set.data(), set.size(), 0) <= 0) return ready;
  for (std::size_t i = 0; i < set.size(); ++i)
    if (set[i].revents != 0) ready.push_back(ids[i]);
  return ready;
}

std::uint32_t runDue() {
  const std::vector<int> ready = readyNow();
  const std::uint64_t now = clock::nowMs();
  std::uint32_t delay = UINT32_MAX;
  // A task may add or remove tasks while it runs, so walk a snapshot of the ids.
  std::vector<int> ids;
  for (const auto& [id, entry] : tasks) ids.push_back(id);
  for (int id : ids) {
    auto it = tasks.find(id);
    if (it == tasks.end()) continue;
    if (it->second.fd >= 0 && now < it->second.due && std::find(ready.begin(), ready.end(), id) == ready.end()) {
      delay = static_cast<std::uint32_t>(std::min<std::uint64_t>(delay, it->second.due - now));
      continue;
    }
    Task task = it->second.task;
    const std::uint32_t wait = task();
    delay = std::min(delay, wait);
    it = tasks.find(id);
    if (it != tasks.end()) it->second.due = wait == UINT32_MAX ? UINT64_MAX : now + wait;
  }
  watch::served();
  return delay;
}

}  // namespace service
}  // namespace platform
