/*
 * Turns a path into an owned, read-only descriptor or a reason why not, and loads small text
 * through it. The file type is looked up twice, by path before the open and on the descriptor
 * after it, and early returns close the descriptor through its owner. readTextFile() builds on
 * this and adds the size limit.
 */
#include "media/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::media {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this check, assigning an object to itself would close the descriptor and keep its
  // stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int FileDescriptor::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

FileDescriptor openRegularFile(const std::string& path, std::string& reason) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    reason = std::strerror(errno);
    return {};
  }
  if (S_ISDIR(info.st_mode)) {
    reason = "is a directory";
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    return {};
  }
  // Non-blocking, so a FIFO swapped in after the look can't hold the open; checked again below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) {
    reason = std::strerror(errno);
    return {};
  }
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    return {};
  }
  int flags = ::fcntl(fd.get(), F_GETFL);
  // Non-blocking mode served only the open; later reads get ordinary blocking behaviour.
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool readTextFile(const std::string& path, std::string& text, std::string& reason) {
  FileDescriptor fd = openRegularFile(path, reason);
  if (!fd) return false;
  text.clear();
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    // Checked before appending, so exactly 1048576 bytes still pass and text never grows beyond
    // that.
    if (text.size() + static_cast<std::size_t>(got) > kMaxTextBytes) {
      reason = "too large for a sheet (over 1 MB)";
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace platform::media
