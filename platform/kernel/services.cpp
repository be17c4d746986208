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
std::map<int, service::Task> tasks;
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
  tasks.emplace(id, std::move(task));
  return id;
}

int addWatching(int fd, Task task) {
  int id = add(std::move(task));
  watch::add(id, fd);
  return id;
}

void remove(int id) {
  tasks.erase(id);
  watch::remove(id);
}

void setWaker(std::function<void()> waker) { watch::setWaker(std::move(waker)); }

std::uint32_t runDue() {
  std::uint32_t delay = UINT32_MAX;
  // A task may add or remove tasks while it runs, so walk a snapshot of the ids.
  std::vector<int> ids;
  for (const auto& [id, task] : tasks) ids.push_back(id);
  for (int id : ids) {
    auto it = tasks.find(id);
    if (it == tasks.end()) continue;
    Task task = it->second;
    delay = std::min(delay, task());
  }
  watch::served();
  return delay;
}

}  // namespace service
}  // namespace platform
