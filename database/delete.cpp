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
#include <utility>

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
bool syncAndClose(std::FILE* file) {
  bool ok = std::fflush(file) == 0 && ::fdatasync(fileno(file)) == 0;
  return std::fclose(file) == 0 && ok;
}

// The new files of one deletion; closed whatever way the deletion ends.
struct NewFiles {
  std::FILE* index = nullptr;
  std::FILE* data = nullptr;
  ~NewFiles() {
    if (index) std::fclose(index);
    if (data) std::fclose(data);
  }
};

// The failure of one deletion: shown once the files are closed and the lock given up, when the
// old database stands as it was.
void refuse(const char* format, const char* path) {
  char text[64 + pathBufferSize];
  std::snprintf(text, sizeof text, format, path);
  closeDatabase();
  store::report(text);
}

void removeTemporaries(const Paths& paths) {
  std::remove(paths.newIndex);
  std::remove(paths.newData);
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
  if (store::readOnly) {
    closeDatabase();
    store::report(readOnlyMessage);
    return;
  }
  Paths paths;
  std::uint32_t oldCount = store::entryCount();
  if (position < 0 || static_cast<std::uint32_t>(position) >= oldCount) return closeDatabase();
  NewFiles out;
  out.index = store::openFile(paths.newIndex, "wb");
  if (!out.index) return refuse("Unable to create temporary file %s", paths.newIndex);
  out.data = store::openFile(paths.newData, "wb");
  if (!out.data) {
    std::fclose(std::exchange(out.index, nullptr));
    std::remove(paths.newIndex);
    return refuse("Unable to create temporary file %s", paths.newData);
  }

  static char readBuffer[1 << 16];
  static char writeBuffer[1 << 16];
  std::setvbuf(dataFile, readBuffer, _IOFBF, sizeof readBuffer);
  std::setvbuf(out.data, writeBuffer, _IOFBF, sizeof writeBuffer);

  std::uint32_t newCount = oldCount - 1;
  bool indexOk = std::fwrite(&newCount, sizeof newCount, 1, out.index) == 1;
  bool dataOk = true;
  // The disc in the drive is recognised by its key and its record's offset before the deletion.
  bool driveStored = currentDisc.inDatabase == 1 && currentDisc.discKey != 0;
  std::int32_t driveOffset = currentDisc.dataOffset;
  bool driveLost = false;
  std::int32_t driveNewOffset = driveOffset;

  std::int64_t newOffset = 0;
  std::int64_t readAt = -1;
  std::vector<char> record;
  bool stopped = false;
  store::forEachIndexEntry([&](std::uint32_t i, const IndexEntry& entry) {
    bool isDrive = driveStored && entry.discKey == currentDisc.discKey && entry.dataOffset == driveOffset;
    if (i == static_cast<std::uint32_t>(position)) {
      driveLost = isDrive;
      return true;
    }
    if (isDrive) driveNewOffset = static_cast<std::int32_t>(newOffset);
    readRecord(entry, readAt, record);
    IndexEntry moved{entry.discKey, static_cast<std::int32_t>(newOffset)};
    indexOk = indexOk && std::fwrite(&moved, sizeof moved, 1, out.index) == 1;
    dataOk = dataOk && std::fwrite(record.data(), 1, record.size(), out.data) == record.size();
    newOffset += static_cast<std::int64_t>(record.size());
    stopped = interrupted("record-copied");
    return !stopped;
  });
  if (stopped) return closeDatabase();
  indexOk = indexOk && std::fflush(out.index) == 0;
  dataOk = dataOk && std::fflush(out.data) == 0;
  if (interrupted("written")) return closeDatabase();
  // The lock stays until the replacement is done, so no other process takes the temporary files
  // for debris.
  store::closeFiles();
  indexOk = syncAndClose(std::exchange(out.index, nullptr)) && indexOk;
  dataOk = syncAndClose(std::exchange(out.data, nullptr)) && dataOk;
  if (!indexOk || !dataOk) {
    removeTemporaries(paths);
    return refuse("Unable to write temporary file %s", indexOk ? paths.newData : paths.newIndex);
  }
  if (interrupted("synced")) return closeDatabase();

  // The marker is empty: only its name counts, made durable by the directory's sync.
  std::FILE* marker = store::openFile(paths.marker, "wb");
  if (!marker || std::fclose(marker) != 0) {
    std::remove(paths.marker);
    removeTemporaries(paths);
    return refuse("Unable to create temporary file %s", paths.marker);
  }
  syncDirectory();
  if (interrupted("marker-created")) return closeDatabase();
  bool renamed = std::rename(paths.newIndex, paths.index) == 0;
  if (interrupted("index-renamed")) return closeDatabase();
  renamed = std::rename(paths.newData, paths.data) == 0 && renamed;
  if (interrupted("data-renamed")) return closeDatabase();
  syncDirectory();
  // A failed rename keeps the marker, so the next openDatabase completes the replacement.
  if (renamed) std::remove(paths.marker);
  if (interrupted("marker-removed")) return closeDatabase();
  closeDatabase();

  discCount = newCount;
  if (driveLost) {
    loseDriveRecord();
  } else {
    currentDisc.dataOffset = driveNewOffset;
  }
  if (refreshDiscList) refreshDiscList();
}
