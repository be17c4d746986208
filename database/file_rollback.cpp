/*
 * Overwrites parts of a file through its descriptor and keeps an undo log in memory. A write logs
 * the old bytes first and is refused if they can't be read; rolling back replays the log and then
 * cuts off what was added.
 */
#include "database/file_rollback.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace store {

bool writeFully(int fd, std::int64_t offset, const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    ssize_t n = ::pwrite(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes written counts as failure, or the loop might never end.
    if (n <= 0) return false;
    p += n;
    offset += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

FileRollback::FileRollback(std::FILE* file) : fd_(fileno(file)) {
  std::fflush(file);
  struct stat st;
  oldSize_ = ::fstat(fd_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

bool FileRollback::write(std::int64_t offset, const void* bytes, std::size_t size) {
  if (offset < 0) return false;
  // With an old size of 100, 20 bytes at 90 save only 10; the rest goes with the truncation.
  std::int64_t end = std::min<std::int64_t>(offset + static_cast<std::int64_t>(size), oldSize_);
  if (offset < end) {
    Saved saved{offset, std::vector<char>(static_cast<std::size_t>(end - offset))};
    if (::pread(fd_, saved.bytes.data(), saved.bytes.size(), static_cast<off_t>(offset)) !=
        static_cast<ssize_t>(saved.bytes.size())) {
      return false;
    }
    saved_.push_back(std::move(saved));
  }
  return writeFully(fd_, offset, bytes, size);
}

bool FileRollback::sync() { return ::fdatasync(fd_) == 0; }

void FileRollback::rollBack() {
  // Newest first: where writes overlap, the earliest saved bytes are the original ones and must
  // land last.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) writeFully(fd_, it->offset, it->bytes.data(), it->bytes.size());
  saved_.clear();
  if (::ftruncate(fd_, static_cast<off_t>(oldSize_)) == 0) ::fdatasync(fd_);
}

}  // namespace store
