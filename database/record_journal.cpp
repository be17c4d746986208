/*
 * Keeps one record in a journal file laid out as magic (4 bytes), offset (8), length (4), the
 * record itself and a checksum (4) over all that precedes it. The numbers are copied in the
 * machine's own byte order. A caller may overwrite the record only after writeJournal returned
 * true, and may call removeJournal only once that overwrite is on disk; otherwise replayJournal
 * would have nothing whole to restore from.
 */
#include "database/record_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "database/file_rollback.h"
#include "database/store.h"
#include "database/store_files.h"
#include "platform/unique_fd.h"

namespace store {
namespace {

constexpr std::uint32_t journalMagic = 0x314e4a56;  // "VJN1"
// A journal holds one record, at most 90 + 43 x 99 bytes; anything longer is not one.
constexpr std::size_t longestJournal = 4 + 8 + 4 + 4347 + 4;

// The cast matters: a negative char would be sign-extended and change the sum. Overflow wraps, as
// unsigned arithmetic does.
std::uint32_t checksum(const char* bytes, std::size_t size) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  return hash;
}

struct JournalPath {
  char text[pathBufferSize];
  JournalPath() { makeDataPath(text, "vorn.~jn", PathBase::DataDirectory); }
};

}  // namespace

bool writeJournal(std::int64_t offset, const std::vector<char>& record) {
  JournalPath path;
  if (!usablePath(path.text)) return false;
  std::vector<char> bytes(4 + 8 + 4);
  auto length = static_cast<std::uint32_t>(record.size());
  std::memcpy(bytes.data(), &journalMagic, 4);
  std::memcpy(bytes.data() + 4, &offset, 8);
  std::memcpy(bytes.data() + 12, &length, 4);
  bytes.insert(bytes.end(), record.begin(), record.end());
  // Taken before the sum is appended, so it covers the head and the record; replayJournal likewise
  // leaves out the last 4 bytes.
  std::uint32_t sum = checksum(bytes.data(), bytes.size());
  bytes.insert(bytes.end(), reinterpret_cast<char*>(&sum), reinterpret_cast<char*>(&sum) + 4);

  platform::UniqueFd fd(::open(path.text, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  // The sync must come before success is reported, or the overwrite could reach the disk ahead of
  // the journal.
  bool ok = fd.valid() && writeFully(fd.get(), 0, bytes.data(), bytes.size()) && ::fdatasync(fd.get()) == 0;
  if (!ok) ::unlink(path.text);
  return ok;
}

void removeJournal() {
  JournalPath path;
  ::unlink(path.text);
}

// Writing the same bytes to the same offset twice does no harm, so a crash during the replay only
// means that it runs again.
void replayJournal() {
  JournalPath path;
  if (!usablePath(path.text)) return;
  platform::UniqueFd journal(::open(path.text, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!journal.valid()) return;
  // The extra byte shows up a file that is too long: reading then yields more than longestJournal.
  std::vector<char> bytes(longestJournal + 1);
  ssize_t got = ::pread(journal.get(), bytes.data(), bytes.size(), 0);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);

  std::uint32_t magic = 0, length = 0, sum = 0;
  std::int64_t offset = -1;
  // 20 bytes are the 16 of the head and the 4 of the checksum, so the copies below stay inside the
  // buffer.
  bool whole = bytes.size() >= 20 && bytes.size() <= longestJournal;
  if (whole) {
    std::memcpy(&magic, bytes.data(), 4);
    std::memcpy(&offset, bytes.data() + 4, 8);
    std::memcpy(&length, bytes.data() + 12, 4);
    std::memcpy(&sum, bytes.data() + bytes.size() - 4, 4);
    // The length must agree with the file's size: a record of 100 bytes needs a journal of exactly
    // 120. This also keeps the write below within the bytes read.
    whole = magic == journalMagic && offset >= 0 && bytes.size() == 20u + length &&
            sum == checksum(bytes.data(), bytes.size() - 4);
  }
  if (whole) {
    char datPath[pathBufferSize];
    makeDataPath(datPath, "vorn.dat", PathBase::DataDirectory);
    // Without O_CREAT a missing vorn.dat is not created; the open fails and the journal stays.
    platform::UniqueFd data(::open(datPath, O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    // Kept for the next open when the record can't be put in place now.
    if (!data.valid() || !writeFully(data.get(), offset, bytes.data() + 16, length) || ::fdatasync(data.get()) != 0) {
      return;
    }
  }
  ::unlink(path.text);
}

}  // namespace store
