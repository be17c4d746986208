// Single instance: a lock file tells a later start that the program already runs, and a local
// socket beside it carries that start's request to show the running main window.
//
// Both lie in a directory private to the user (see instance_directory.h). The running instance
// polls its socket as a between-messages service and never waits on a client: each connection is
// read as its bytes arrive and dropped when it stays silent past a short deadline, sends more than
// one request line, or belongs to another user. Requests are parsed against an allowlist
// (instance_request.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <strings.h>

#include <cctype>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kernel/diagnostics.h"
#include "platform/kernel.h"
#include "platform/unique_fd.h"
#include "platform/user.h"
#include "user/instance_directory.h"
#include "user/instance_proxy.h"
#include "user/instance_request.h"

namespace platform::instance {
namespace {

constexpr HWND kProxy = 0xFF10;
// A client has this long to send its request; a later start writes at once.
constexpr std::uint64_t kClientDeadlineMs = 1000;
// Connections beyond this many at once are closed unread.
constexpr std::size_t kMaxClients = 8;

// A connection being read; its socket is watched by a service of its own.
struct Client {
  UniqueFd fd;
  std::string received;
  std::uint64_t deadline = 0;
  int serviceId = 0;
};

// A message later starts may post to the main window, with the wParams allowed.
struct RemoteMessage {
  UINT message;
  WPARAM first;
  WPARAM last;
};

struct State {
  std::vector<RemoteMessage> remoteMessages;
  UniqueFd lock;
  UniqueFd listener;
  std::map<int, Client> clients;  // by descriptor
  std::string socketPath;      // ours, while listening
  std::string peerSocketPath;  // the previous instance's
  std::string proxyClass;      // the class FindWindow asked the previous instance for
  bool previous = false;
  int serviceId = 0;
  HWND mainWindow = 0;
};
State state;

// Only letters, digits, '-' and '_' reach the file system.
std::string safeName(const std::string& name) {
  std::string out;
  for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return out.empty() ? "instance" : out;
}

bool fillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The other end of a connected socket runs as this user.
bool peerIsThisUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof credentials &&
         credentials.uid == ::getuid();
}

UniqueFd connectTo(const std::string& path) {
  sockaddr_un address;
  if (!fillAddress(path, &address)) return UniqueFd();
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return UniqueFd();
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return UniqueFd();
  if (!peerIsThisUser(fd.get())) return UniqueFd();
  return fd;
}

bool remoteMessageAllowed(UINT message, WPARAM wParam) {
  return std::any_of(state.remoteMessages.begin(), state.remoteMessages.end(), [&](const RemoteMessage& allowed) {
    return allowed.message == message && wParam >= allowed.first && wParam <= allowed.last;
  });
}

void act(const Request& request) {
  // Only the main window, and only when it is the class that was asked for.
  char actual[128];
  if (!IsWindow(state.mainWindow) || !GetClassName(state.mainWindow, actual, sizeof actual) ||
      strcasecmp(actual, request.className.c_str()) != 0) {
    return;
  }
  switch (request.verb) {
    case Verb::Show:
      ShowWindow(state.mainWindow, request.showCommand);
      BringWindowToTop(state.mainWindow);
      return;
    case Verb::Post:
      if (remoteMessageAllowed(request.message, request.wParam)) {
        PostMessage(state.mainWindow, request.message, request.wParam, 0);
      }
      return;
  }
}

std::uint32_t serveClient(int fd);

void dropClient(int fd) {
  auto it = state.clients.find(fd);
  if (it == state.clients.end()) return;
  platform::service::remove(it->second.serviceId);
  // The watcher thread may still be polling the socket, which keeps it open past close(): shut
  // it down, so the client hears the end now.
  ::shutdown(it->second.fd.get(), SHUT_RDWR);
  state.clients.erase(it);
}

void acceptClients() {
  for (;;) {
    UniqueFd fd(::accept4(state.listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!fd.valid()) {
      if (errno == EINTR) continue;
      return;
    }
    if (!peerIsThisUser(fd.get()) || state.clients.size() >= kMaxClients) continue;
    const int key = fd.get();
    Client& client = state.clients[key];
    client.fd = std::move(fd);
    client.deadline = clock::nowMs() + kClientDeadlineMs;
    client.serviceId = platform::service::addWatching(key, [key] { return serveClient(key); });
    serveClient(key);  // a later start writes at once: its request is often here already
  }
}

// Reads what the client has sent so far. True when the client is finished with: its request
// served or refused, or the connection closed, broken or overlong.
bool readFrom(Client& client) {
  char buffer[maxRequestLength];
  for (;;) {
    ssize_t n = ::read(client.fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    if (n == 0) return true;
    client.received.append(buffer, static_cast<std::size_t>(n));
    std::size_t newline = client.received.find('\n');
    if (newline != std::string::npos) {
      if (auto request = parseRequest(std::string_view(client.received).substr(0, newline))) act(*request);
      return true;
    }
    if (client.received.size() >= maxRequestLength) return true;
  }
}

// A new connection wakes the loop through the watched listener.
std::uint32_t acceptRequests() {
  if (state.listener.valid()) acceptClients();
  return UINT32_MAX;
}

// Runs when the client has sent something, and at its deadline.
std::uint32_t serveClient(int fd) {
  auto it = state.clients.find(fd);
  if (it == state.clients.end()) return UINT32_MAX;
  const std::uint64_t now = clock::nowMs();
  if (readFrom(it->second) || now >= it->second.deadline) {
    dropClient(fd);
    return UINT32_MAX;
  }
  return static_cast<std::uint32_t>(it->second.deadline - now);
}

bool listenOn(const std::string& path) {
  sockaddr_un address;
  if (!fillAddress(path, &address)) return false;
  ::unlink(path.c_str());  // a stale socket of an instance that ended
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return false;
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  if (::listen(fd.get(), 8) != 0) return false;
  state.listener = std::move(fd);
  state.socketPath = path;
  state.serviceId = platform::service::addWatching(state.listener.get(), acceptRequests);
  return true;
}

}  // namespace

bool acquire(const std::string& name) {
  std::string safe = safeName(name);
  std::optional<std::string> directory = privateDirectory(safe);
  if (!directory) return false;  // run anyway: one player too many beats none
  std::string base = *directory + "/" + safe;
  std::string lockPath = base + ".lock";
  std::string socketPath = base + ".sock";
  UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock.valid()) {
    platform::report("single instance: cannot open %s: %s", lockPath.c_str(), std::strerror(errno));
    return false;
  }
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return false;
    state.previous = true;
    state.peerSocketPath = socketPath;
    return true;
  }
  state.lock = std::move(lock);
  state.previous = false;
  if (!listenOn(socketPath)) platform::report("single instance: cannot listen on %s", socketPath.c_str());
  return false;
}

void setMainWindow(HWND window) { state.mainWindow = window; }

void allowRemoteMessage(UINT message, WPARAM first, WPARAM last) {
  state.remoteMessages.push_back(RemoteMessage{message, first, last});
}

void release() {
  if (state.serviceId) platform::service::remove(state.serviceId);
  state.serviceId = 0;
  while (!state.clients.empty()) dropClient(state.clients.begin()->first);
  if (state.listener.valid()) ::unlink(state.socketPath.c_str());
  state.listener.reset();
  state.lock.reset();
  state.socketPath.clear();
  state.peerSocketPath.clear();
  state.proxyClass.clear();
  state.previous = false;
  state.mainWindow = 0;
  state.remoteMessages.clear();
}

}  // namespace platform::instance

namespace platform::user {

using platform::instance::state;

bool isInstanceProxy(HWND window) { return window == platform::instance::kProxy && state.previous; }

HWND findInstanceProxy(const char* className) {
  if (!state.previous || !className || IS_INTRESOURCE(className) || state.peerSocketPath.empty()) return 0;
  if (!platform::instance::connectTo(state.peerSocketPath).valid()) return 0;
  state.proxyClass = className;
  return platform::instance::kProxy;
}

namespace {

BOOL sendToPrevious(const platform::instance::Request& request) {
  auto line = platform::instance::formatRequest(request);
  if (!line) return FALSE;
  platform::UniqueFd fd = platform::instance::connectTo(state.peerSocketPath);
  if (!fd.valid()) return FALSE;
  return ::write(fd.get(), line->data(), line->size()) == static_cast<ssize_t>(line->size()) ? TRUE : FALSE;
}

}  // namespace

BOOL showInstanceProxy(HWND, int command) {
  platform::instance::Request request{platform::instance::Verb::Show, state.proxyClass};
  request.showCommand = command;
  return sendToPrevious(request);
}

BOOL postInstanceProxy(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (lParam != 0) return FALSE;  // nothing but numbers crosses to the other process
  platform::instance::Request request{platform::instance::Verb::Post, state.proxyClass};
  request.message = message;
  request.wParam = wParam;
  return sendToPrevious(request);
}

}  // namespace platform::user
