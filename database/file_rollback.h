#pragma once
// Writes to one database file that can be taken back. Each write keeps the bytes it replaces
// (within the size the file had), so that rollBack() can put them back and cut the file to that
// size: an operation that fails half way leaves the file byte for byte as it was.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace store {

class FileRollback {
 public:
  // Flushes file's stream (later reads through it must seek first) and notes its size.
  explicit FileRollback(std::FILE* file);

  // Writes size bytes at offset, in full; false on any error (a full disk, an I/O error).
  bool write(std::int64_t offset, const void* bytes, std::size_t size);
  // Makes what was written durable.
  bool sync();
  // Puts back every replaced byte and the old size, as far as the file allows.
  void rollBack();

  std::int64_t oldSize() const { return oldSize_; }

 private:
  struct Saved {
    std::int64_t offset;
    std::vector<char> bytes;
  };
  int fd_;
  std::int64_t oldSize_ = 0;
  std::vector<Saved> saved_;
};

// Writes size bytes at offset of fd, in full, retrying short writes; false on any error.
bool writeFully(int fd, std::int64_t offset, const void* bytes, std::size_t size);

}  // namespace store
