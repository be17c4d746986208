// Writing editDisc: in place, appended as a new disc, or moved to the end when it has grown.
#include <cstring>

#include "database/store.h"
#include "database/store_files.h"

namespace {

// Writes and pushes the bytes to the file at once, so that a failure is seen here and not at
// close.
bool writeOut(std::FILE* file, const void* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0;
}

std::int64_t dataEnd() {
  if (std::fseek(dataFile, 0, SEEK_END) != 0) return 0;
  return std::ftell(dataFile);
}

// A new entry for editDisc at the end of the index, its record to be written at offset.
void appendEntry(std::int64_t offset) {
  if (discCount == 0 && refreshMenuAvailability) refreshMenuAvailability();
  std::uint32_t entries = store::entryCount();
  discCount = entries + 1;
  if (std::fseek(indexFile, 0, SEEK_SET) != 0 || !writeOut(indexFile, &discCount, sizeof discCount)) {
    store::report("error writing index count");
  }
  // After the last whole entry, so that a torn entry at the end can't shift the ones after it.
  IndexEntry entry{editDisc.discKey, static_cast<std::int32_t>(offset)};
  long at = 4 + 8 * static_cast<long>(entries);
  if (std::fseek(indexFile, at, SEEK_SET) != 0 || !writeOut(indexFile, &entry, sizeof entry)) {
    store::report("error writing to index file");
  }
}

// Points editDisc's index entry (found by its old offset, preferring one with its key) at
// offset; a disc whose entry is gone gets a new one.
void repointEntry(std::int64_t offset) {
  std::vector<IndexEntry> entries = store::readIndexEntries();
  long found = -1;
  for (std::size_t i = 0; i < entries.size() && found < 0; ++i) {
    if (entries[i].dataOffset == editDisc.dataOffset && entries[i].discKey == editDisc.discKey) found = static_cast<long>(i);
  }
  for (std::size_t i = 0; i < entries.size() && found < 0; ++i) {
    if (entries[i].dataOffset == editDisc.dataOffset) found = static_cast<long>(i);
  }
  if (found < 0) {
    appendEntry(offset);
    return;
  }
  std::int32_t moved = static_cast<std::int32_t>(offset);
  if (std::fseek(indexFile, 4 + 8 * found + 4, SEEK_SET) != 0 || !writeOut(indexFile, &moved, sizeof moved)) {
    store::report("error writing to index file");
  }
}

// Where editDisc's record goes. A stored disc keeps its place while its record there has room
// for its tracks; a longer one would run into the record after it, so it moves to the end.
std::int64_t placeRecord(int trackCount) {
  if (editDisc.inDatabase != 1) {
    std::int64_t end = dataEnd();
    appendEntry(end);
    return end;
  }
  int room = store::readHeaderAt(editDisc.dataOffset) ? recordHeader.trackCount : -1;
  if (trackCount <= room) return editDisc.dataOffset;
  std::int64_t end = dataEnd();
  repointEntry(end);
  return end;
}

}  // namespace

bool saveEditDisc() {
  if (!openDatabase()) return false;
  int n = store::clampCount(editDisc.trackCount);
  std::int64_t offset = placeRecord(n);

  std::memset(&recordHeader, 0, sizeof recordHeader);
  recordHeader.trackCount = static_cast<std::int16_t>(n);
  recordHeader.orderCount = static_cast<std::int16_t>(store::clampCount(editDisc.orderCount));
  recordHeader.flags = editDisc.flags;
  store::copyText(recordHeader.title, editDisc.title, nameWidth);
  store::copyText(recordHeader.artist, editDisc.artist, nameWidth);
  store::copyText(recordHeader.lengthText, editDisc.lengthText, lengthTextWidth);
  TrackEntry tracks[maxTracks];
  for (int i = 0; i < n; ++i) {
    tracks[i] = editDisc.tracks[i];
    tracks[i].name[nameWidth - 1] = '\0';
  }

  bool placed = offset >= 0 && std::fseek(dataFile, static_cast<long>(offset), SEEK_SET) == 0;
  if (!placed || !writeOut(dataFile, &recordHeader, sizeof recordHeader)) store::report("error writing data file");
  if (!placed || !writeOut(dataFile, editDisc.programme, static_cast<std::size_t>(n))) store::report("error writing data file");
  if (!placed || !writeOut(dataFile, tracks, sizeof(TrackEntry) * static_cast<std::size_t>(n))) store::report("error writing data file");

  editDisc.inDatabase = 1;
  editDisc.dataOffset = static_cast<std::int32_t>(offset);
  closeDatabase();
  return true;
}
