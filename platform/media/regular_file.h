#pragma once
// Opening what a setting or a sheet names, without letting it decide how the program behaves: only
// regular files are opened (a directory, FIFO or device is refused before any open could block),
// and text is read up to a size that no honest sheet reaches.
#include <cstddef>
#include <string>

namespace platform::media {

// An open file descriptor; closed with its owner.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  int release();
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The file at path opened for reading, when it is a regular file; otherwise an empty descriptor
// and a one-line reason ("is a directory", "is not a regular file", the system's own words).
FileDescriptor openRegularFile(const std::string& path, std::string& reason);

// Sheets and disc descriptions are small; anything larger is not one.
constexpr std::size_t kMaxTextBytes = 1 << 20;

// Reads a regular text file of at most kMaxTextBytes; false with a reason otherwise.
bool readTextFile(const std::string& path, std::string& text, std::string& reason);

}  // namespace platform::media
