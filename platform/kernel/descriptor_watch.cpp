// SPDX-License-Identifier: GPL-3.0-or-later
#include "kernel/descriptor_watch.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/unique_fd.h"

namespace platform::service::watch {
namespace {

// Watches a set of descriptors for input on one background thread. When one is ready, the thread
// calls the waker and then sleeps until served() is called; without that pause poll would report
// the same unread input again at once. Changes to the set reach the thread through an eventfd, and
// the mutex guards the set, the flags and the waker.
class Watcher {
 public:
  // The thread may be asleep in either the condition variable or poll, so both are woken before
  // the join.
  ~Watcher() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    served_.notify_all();
    signal();
    if (thread_.joinable()) thread_.join();
  }

  void add(int id, int fd) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A repeated id replaces its descriptor. The map only borrows descriptors and does not close
      // them.
      fds_[id] = fd;
      if (!thread_.joinable()) start();
    }
    signal();
  }

  void remove(int id) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (fds_.erase(id) == 0) return;
    }
    signal();
  }

  void served() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!awaitingService_) return;
      awaitingService_ = false;
    }
    served_.notify_all();
  }

  void setWaker(std::function<void()> waker) {
    std::lock_guard<std::mutex> lock(mutex_);
    waker_ = std::move(waker);
  }

 private:
  void start() {
    // If this fails no thread starts, and the next add tries again.
    control_.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (control_.valid()) thread_ = std::thread([this] { run(); });
  }

  // Tells the thread the set changed (or that it must end).
  void signal() {
    if (!control_.valid()) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(control_.get(), &one, sizeof one);
  }

  void run() {
    std::vector<pollfd> set;
    for (;;) {
      // Slot 0 is the eventfd. The list is rebuilt each round from a copy of the set, so poll can
      // block without holding the mutex.
      set.assign(1, pollfd{control_.get(), POLLIN, 0});
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        for (const auto& [id, fd] : fds_) set.push_back(pollfd{fd, POLLIN, 0});
      }
      if (poll(set.data(), set.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (set[0].revents != 0) {
        std::uint64_t count;
        // Reading resets the counter, or the next poll would return immediately. Any descriptor
        // that was also ready is reported again by that poll.
        [[maybe_unused]] ssize_t n = read(control_.get(), &count, sizeof count);
        continue;
      }
      std::function<void()> waker;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set before the waker runs, so a served() that arrives during the call is not lost.
        awaitingService_ = true;
        waker = waker_;
      }
      // Called on the watcher thread with the mutex released, so the waker may itself call add,
      // remove or served.
      if (waker) waker();
      std::unique_lock<std::mutex> lock(mutex_);
      served_.wait(lock, [this] { return !awaitingService_ || stopping_; });
    }
  }

  std::mutex mutex_;
  std::condition_variable served_;
  std::map<int, int> fds_;  // task id -> descriptor
  bool awaitingService_ = false;
  bool stopping_ = false;
  std::function<void()> waker_;
  UniqueFd control_;
  std::thread thread_;
};

Watcher& watcher() {
  static Watcher instance;
  return instance;
}

}  // namespace

void add(int id, int fd) { watcher().add(id, fd); }
void remove(int id) { watcher().remove(id); }
void served() { watcher().served(); }
void setWaker(std::function<void()> waker) { watcher().setWaker(std::move(waker)); }

}  // namespace platform::service::watch
