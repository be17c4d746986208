#pragma once
// File systems that misbehave on purpose, mounted in a mount namespace of the test process alone
// (as root, or in a user namespace of its own): a tmpfs of a few pages to fill up, and read-only
// views of a file or a folder. Permission bits prove nothing to root; a read-only mount does.
// Where the system allows neither, ready() is false and reason() says why.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

class PrivateMounts {
 public:
  PrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
      uid_t uid = ::getuid();
      gid_t gid = ::getgid();
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        reason_ = std::string("no mount namespace: ") + std::strerror(errno);
        return;
      }
      writeText("/proc/self/setgroups", "deny");
      writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    // Nothing mounted here may reach the rest of the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      reason_ = std::string("cannot make mounts private: ") + std::strerror(errno);
      return;
    }
    ready_ = true;
  }
  ~PrivateMounts() {
    for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }
  PrivateMounts(const PrivateMounts&) = delete;
  PrivateMounts& operator=(const PrivateMounts&) = delete;

  bool ready() const { return ready_; }
  const std::string& reason() const { return reason_; }

  // An empty tmpfs of the given size over directory.
  bool smallFilesystem(const std::string& directory, std::size_t bytes) {
    std::string options = "size=" + std::to_string(bytes);
    return note(::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0, directory);
  }
  // path (a file or a folder) as it is, but read-only.
  bool readOnly(const std::string& path) {
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    mounted_.push_back(path);
    return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  void unmount(const std::string& path) {
    ::umount2(path.c_str(), MNT_DETACH);
    std::erase(mounted_, path);
  }

 private:
  static void writeText(const char* file, const std::string& text) { std::ofstream(file) << text; }
  bool note(bool ok, const std::string& path) {
    if (ok) mounted_.push_back(path);
    return ok;
  }

  bool ready_ = false;
  std::string reason_;
  std::vector<std::string> mounted_;
};

// Fills the file system of directory with a filler file there until only `pages` pages of 4096
// bytes are free. Returns false when it can't.
inline bool leaveFreePages(const std::string& filler, int pages) {
  int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::vector<char> page(4096, 'f');
  off_t size = 0;
  while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) size += 4096;
  bool ok = ::ftruncate(fd, size - 4096 * static_cast<off_t>(pages)) == 0;
  return ::close(fd) == 0 && ok && size >= 4096 * static_cast<off_t>(pages);
}
