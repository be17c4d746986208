// Deleting a disc: both files are written anew beside the old ones and then replace them.
//
// The order makes every interruption harmless: the new files are written and synced, then the
// commit marker "vorn.~ok" is created, then the new files are renamed over the old ones, then the
// marker goes. Without the marker the old database is whole (the temporary files are debris);
// with it the new files are whole, and the next openDatabase finishes the renames.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/interruption.h"
#include "database/store.h"
#include "database/store_files.h"

InterruptionHook deletionInterruption = nullptr;

namespace {

struct Paths {
  char index[pathBufferSize];
  char data[pathBufferSize];
  char newIndex[pathBufferSize];
  char newData[pathBufferSize];
  char marker[pathBufferSize];

  Paths() {
    makeDataPath(index, "vorn.idx", PathBase::DataDirectory);
    makeDataPath(data, "vorn.dat", PathBase::DataDirectory);
    makeDataPath(newIndex, "vorn.~dx", PathBase::DataDirectory);
    makeDataPath(newData, "vorn.~at", PathBase::DataDirectory);
    makeDataPath(marker, "vorn.~ok", PathBase::DataDirectory);
  }
  bool usable() const { return store::usablePath(index); }
};

bool exists(const char* path) { return ::access(path, F_OK) == 0; }

// Makes the directory's own changes (created and renamed names) durable.
void syncDirectory() {
  int fd = ::open(dataPath, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool interrupted(const char* step) { return deletionInterruption && deletionInterruption(step); }

// fdatasync covers the file's contents and size, all that a new file needs; its name becomes
// durable with the directory's sync.
bool syncAndClose(store::FileHandle& file) {
  bool ok = std::fflush(file.get()) == 0 && ::fdatasync(fileno(file.get())) == 0;
  return std::fclose(file.release()) == 0 && ok;
}

// The new files of one deletion; closed whatever way the deletion ends.
struct NewFiles {
  store::FileHandle index;
  store::FileHandle data;
};

[[noreturn]] void cannotCreate(const char* path) {
  char text[64 + pathBufferSize];
  std::snprintf(text, sizeof text, "Unable to create temporary file %s", path);
  store::report(text);
  closeDatabase();
  std::exit(0);
}

// Reads the record of entry (as far as it goes, the rest zero, counts sound) into record, which
// ends up 90 + 43 x trackCount bytes long. readAt follows the data file's position so that
// records lying in order are read without a seek, which would drop the stream's buffer.
void readRecord(const IndexEntry& entry, std::int64_t& readAt, std::vector<char>& record) {
  bool whole = readAt == entry.dataOffset ? store::readHeaderHere() : store::readHeaderAt(entry.dataOffset);
  std::size_t body = 43 * static_cast<std::size_t>(recordHeader.trackCount);
  record.assign(sizeof recordHeader + body, 0);
  std::memcpy(record.data(), &recordHeader, sizeof recordHeader);
  std::size_t got = whole ? std::fread(record.data() + sizeof recordHeader, 1, body, dataFile) : 0;
  readAt = whole && got == body ? entry.dataOffset + static_cast<std::int64_t>(record.size()) : -1;
}

void loseDriveRecord() {
  currentDisc.inDatabase = 0;
  std::memset(currentDisc.artist, 0, sizeof currentDisc.artist);
  std::memset(currentDisc.title, 0, sizeof currentDisc.title);
  int n = store::clampCount(currentDisc.trackCount);
  for (int t = 1; t <= n; ++t) {
    std::snprintf(currentDisc.tracks[t - 1].name, nameWidth, "Track %d", t);
  }
  if (refreshDriveDisc) refreshDriveDisc();
}

}  // namespace

namespace store {

void finishInterruptedDeletion() {
  Paths paths;
  if (!paths.usable()) return;
  if (!exists(paths.marker)) {
    std::remove(paths.newIndex);
    std::remove(paths.newData);
    return;
  }
  // Committed: the temporary files are whole. Whichever is still there replaces its original;
  // the marker stays until both have, so a failure here is retried next time.
  bool done = true;
  if (exists(paths.newIndex) && std::rename(paths.newIndex, paths.index) != 0) done = false;
  if (exists(paths.newData) && std::rename(paths.newData, paths.data) != 0) done = false;
  syncDirectory();
  if (done) std::remove(paths.marker);
}

}  // namespace store

void deleteDiscAt(std::int32_t position) {
  if (!openDatabase()) return;
  Paths paths;
  NewFiles out;
  out.index.reset(store::openFile(paths.newIndex, "wb"));
  if (!out.index) cannotCreate(paths.newIndex);
  out.data.reset(store::openFile(paths.newData, "wb"));
  if (!out.data) cannotCreate(paths.newData);

  std::vector<IndexEntry> entries = store::readIndexEntries();
  auto oldCount = static_cast<std::uint32_t>(entries.size());
  if (position < 0 || static_cast<std::uint32_t>(position) >= oldCount) {
    closeDatabase();
    std::remove(paths.newIndex);
    std::remove(paths.newData);
    return;
  }

  static char readBuffer[1 << 16];
  static char writeBuffer[1 << 16];
  std::setvbuf(dataFile, readBuffer, _IOFBF, sizeof readBuffer);
  std::setvbuf(out.data.get(), writeBuffer, _IOFBF, sizeof writeBuffer);

  std::uint32_t newCount = oldCount - 1;
  bool ok = std::fwrite(&newCount, sizeof newCount, 1, out.index.get()) == 1;
  // The disc in the drive is recognised by its key and its record's offset before the deletion.
  bool driveStored = currentDisc.inDatabase == 1 && currentDisc.discKey != 0;
  std::int32_t driveOffset = currentDisc.dataOffset;
  bool driveLost = false;
  std::int32_t driveNewOffset = driveOffset;

  std::int64_t newOffset = 0;
  std::int64_t readAt = -1;
  std::vector<char> record;
  for (std::uint32_t i = 0; i < oldCount; ++i) {
    const IndexEntry& entry = entries[i];
    bool isDrive = driveStored && entry.discKey == currentDisc.discKey && entry.dataOffset == driveOffset;
    if (i == static_cast<std::uint32_t>(position)) {
      driveLost = isDrive;
      continue;
    }
    if (isDrive) driveNewOffset = static_cast<std::int32_t>(newOffset);
    readRecord(entry, readAt, record);
    IndexEntry moved{entry.discKey, static_cast<std::int32_t>(newOffset)};
    ok = ok && std::fwrite(&moved, sizeof moved, 1, out.index.get()) == 1;
    ok = ok && std::fwrite(record.data(), 1, record.size(), out.data.get()) == record.size();
    newOffset += static_cast<std::int64_t>(record.size());
    if (interrupted("record-copied")) return closeDatabase();
  }
  ok = ok && std::fflush(out.index.get()) == 0 && std::fflush(out.data.get()) == 0;
  if (interrupted("written")) return closeDatabase();
  closeDatabase();
  ok = syncAndClose(out.index) && ok;
  ok = syncAndClose(out.data) && ok;
  if (!ok) {
    // The old database stays as it was.
    std::remove(paths.newIndex);
    std::remove(paths.newData);
    return;
  }
  if (interrupted("synced")) return;

  // The marker is empty: only its name counts, made durable by the directory's sync.
  std::FILE* marker = store::openFile(paths.marker, "wb");
  if (!marker || std::fclose(marker) != 0) {
    std::remove(paths.marker);
    std::remove(paths.newIndex);
    std::remove(paths.newData);
    return;
  }
  syncDirectory();
  if (interrupted("marker-created")) return;
  bool renamed = std::rename(paths.newIndex, paths.index) == 0;
  if (interrupted("index-renamed")) return;
  renamed = std::rename(paths.newData, paths.data) == 0 && renamed;
  if (interrupted("data-renamed")) return;
  syncDirectory();
  // A failed rename keeps the marker, so the next openDatabase completes the replacement.
  if (renamed) std::remove(paths.marker);
  if (interrupted("marker-removed")) return;

  discCount = newCount;
  if (driveLost) {
    loseDriveRecord();
  } else {
    currentDisc.dataOffset = driveNewOffset;
  }
  if (refreshDiscList) refreshDiscList();
}
