// Ending at the session's request: SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, a closed
// terminal) become a request that the window system carries out on its own thread, between
// messages, the way the user would close the program.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "host/host.h"
#include "platform/session_end.h"
#include "platform/user.h"
#include "user/termination.h"
#include "user/window_system.h"

namespace platform::user {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t requested = 0;
bool carriedOut = false;  // every nested loop ends at once from then on
int wakeWriteEnd = -1;

void onEndingSignal(int) {
  requested = 1;
  // Only async-signal-safe calls here: the pipe tells the waker thread.
  const int saved = errno;
  const char byte = 1;
  if (wakeWriteEnd >= 0) [[maybe_unused]] ssize_t written = write(wakeWriteEnd, &byte, 1);
  errno = saved;
}

// A file descriptor closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// The signal handler can only write to a pipe, and a host may wait on descriptors of its own
// (SDL does), so a small thread reads the pipe and wakes the host. The thread blocks the
// signals itself, so that they reach the program's own threads.
class Waker {
 public:
  Waker() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    readEnd_.reset(fds[0]);
    writeEnd_.reset(fds[1]);
    fcntl(writeEnd_.get(), F_SETFL, O_NONBLOCK);  // a full pipe must not block the handler
    sigset_t endings;
    sigemptyset(&endings);
    for (int s : kEndingSignals) sigaddset(&endings, s);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &endings, &previous);
    thread_ = std::thread([fd = readEnd_.get()] {
      char byte;
      for (;;) {
        const ssize_t n = read(fd, &byte, 1);
        if (n > 0) platform::host::wake();
        else if (n == 0 || errno != EINTR) return;  // the write end is closed: the program is ending
      }
    });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    wakeWriteEnd = writeEnd_.get();
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kEndingSignals) sigaction(s, &action, nullptr);
  }
  ~Waker() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int s : kEndingSignals) sigaction(s, &action, nullptr);
    wakeWriteEnd = -1;
    writeEnd_.reset();
    if (thread_.joinable()) thread_.join();
  }
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;

 private:
  Fd readEnd_;
  Fd writeEnd_;
  std::thread thread_;
};

// Every top-level window without an owner is closed as its user would close it; the owned ones
// (dialogs, message boxes) go with their owners.
void closeUnownedWindows() {
  bool any = false;
  for (HWND top : topLevelWindows()) {
    if (get(top).isPopupMenu || GetWindow(top, GW_OWNER) != 0) continue;
    PostMessage(top, WM_CLOSE, 0, 0);
    any = true;
  }
  if (!any) PostQuitMessage(0);
}

}  // namespace

void endOnSignals() { static Waker waker; }

void requestEnd() {
  requested = 1;
  platform::host::wake();
}

bool endRequested() {
  if (requested != 0 && !carriedOut) {
    carriedOut = true;
    closeUnownedWindows();
  }
  return carriedOut;
}

bool ending() { return carriedOut; }

void resetEnding() {
  requested = 0;
  carriedOut = false;
}

}  // namespace platform::user
