// Single instance: a lock file tells a later start that the program already runs, and a local
// socket beside it carries that start's request to show the running main window.
//
// Requests are one line, "show <class> <command>\n". The running instance polls its socket as a
// between-messages service, so a request is served by whatever message loop is running.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kernel.h"
#include "user/instance_proxy.h"
#include "user/window_system.h"

namespace platform::instance {
namespace {

constexpr HWND kProxy = 0xFF10;
constexpr std::uint32_t kPollMs = 200;

// A descriptor closed when its owner goes.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct State {
  Fd lock;
  Fd listener;
  std::string socketPath;      // ours, while listening
  std::string peerSocketPath;  // the previous instance's
  std::string proxyClass;      // the class FindWindow asked the previous instance for
  bool previous = false;
  int serviceId = 0;
  HWND mainWindow = 0;
};
State state;

std::string runtimeDirectory() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  if (dir && *dir) return dir;
  return "/tmp";
}

// Only letters, digits, '-' and '_' reach the file system.
std::string safeName(const std::string& name) {
  std::string out;
  for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  if (out.empty()) out = "instance";
  // A per-user name keeps users of a shared /tmp apart.
  return out + "-" + std::to_string(::getuid());
}

bool fillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

Fd connectTo(const std::string& path) {
  sockaddr_un address;
  if (!fillAddress(path, &address)) return Fd();
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return Fd();
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return Fd();
  return fd;
}

void serve(int fd) {
  // The requester writes at once; wait a little for it, never for long.
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 200) <= 0) return;
  char buffer[256];
  ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  if (n <= 0) return;
  buffer[n] = '\0';
  char className[128];
  int command = 0;
  if (std::sscanf(buffer, "show %127s %d", className, &command) != 2) return;
  HWND target = 0;
  char actual[128];
  if (IsWindow(state.mainWindow) && GetClassName(state.mainWindow, actual, sizeof actual) &&
      strcasecmp(actual, className) == 0) {
    target = state.mainWindow;
  } else {
    target = platform::user::findLocalWindow(className, nullptr);
  }
  if (!target) return;
  ShowWindow(target, command);
  BringWindowToTop(target);
}

std::uint32_t pollRequests() {
  if (!state.listener.valid()) return UINT32_MAX;
  for (;;) {
    Fd client(::accept4(state.listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client.valid()) break;
    serve(client.get());
  }
  return kPollMs;
}

bool listenOn(const std::string& path) {
  sockaddr_un address;
  if (!fillAddress(path, &address)) return false;
  ::unlink(path.c_str());  // a stale socket of an instance that ended
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return false;
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  if (::listen(fd.get(), 8) != 0) return false;
  state.listener = std::move(fd);
  state.socketPath = path;
  state.serviceId = platform::service::add(pollRequests);
  return true;
}

}  // namespace

bool acquire(const std::string& name) {
  std::string base = runtimeDirectory() + "/" + safeName(name);
  std::string lockPath = base + ".lock";
  std::string socketPath = base + ".sock";
  Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock.valid()) {
    std::fprintf(stderr, "single instance: cannot open %s: %s\n", lockPath.c_str(), std::strerror(errno));
    return false;  // run anyway: one player too many beats none
  }
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return false;
    state.previous = true;
    state.peerSocketPath = socketPath;
    return true;
  }
  state.lock = std::move(lock);
  state.previous = false;
  if (!listenOn(socketPath)) std::fprintf(stderr, "single instance: cannot listen on %s\n", socketPath.c_str());
  return false;
}

void setMainWindow(HWND window) { state.mainWindow = window; }

void release() {
  if (state.serviceId) platform::service::remove(state.serviceId);
  state.serviceId = 0;
  if (state.listener.valid()) ::unlink(state.socketPath.c_str());
  state.listener.reset();
  state.lock.reset();
  state.socketPath.clear();
  state.peerSocketPath.clear();
  state.proxyClass.clear();
  state.previous = false;
  state.mainWindow = 0;
}

}  // namespace platform::instance

namespace platform::user {

using platform::instance::state;

bool isInstanceProxy(HWND window) { return window == platform::instance::kProxy && state.previous; }

HWND findInstanceProxy(const char* className) {
  if (!state.previous || !className || IS_INTRESOURCE(className) || state.peerSocketPath.empty()) return 0;
  platform::instance::Fd fd = platform::instance::connectTo(state.peerSocketPath);
  if (!fd.valid()) return 0;
  state.proxyClass = className;
  return platform::instance::kProxy;
}

BOOL showInstanceProxy(HWND, int command) {
  platform::instance::Fd fd = platform::instance::connectTo(state.peerSocketPath);
  if (!fd.valid()) return FALSE;
  std::string request = "show " + state.proxyClass + " " + std::to_string(command) + "\n";
  return ::write(fd.get(), request.data(), request.size()) == static_cast<ssize_t>(request.size()) ? TRUE : FALSE;
}

}  // namespace platform::user
