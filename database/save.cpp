// Writing editDisc: in place, appended as a new disc, or moved to the end when it has grown.
//
// The order keeps every entry pointing at whole bytes: a record is written and synced before an
// entry points at it, and an entry and the count word are written after it. A record rewritten in
// place goes through the journal (record_journal.h). A failed write takes back everything the save
// wrote, so the files are as they were.
#include <cstring>
#include <vector>

#include "database/file_rollback.h"
#include "database/interruption.h"
#include "database/record_journal.h"
#include "database/store.h"
#include "database/store_files.h"

InterruptionHook saveInterruption = nullptr;

namespace {

enum class Outcome { Saved, Failed, Interrupted };

bool interrupted(const char* step) { return saveInterruption && saveInterruption(step); }

// The bytes of editDisc's record: header, programme, tracks.
std::vector<char> encodeRecord() {
  int n = store::clampCount(editDisc.trackCount);
  DataHeader header{};
  header.trackCount = static_cast<std::int16_t>(n);
  header.orderCount = static_cast<std::int16_t>(store::clampCount(editDisc.orderCount));
  header.flags = editDisc.flags;
  store::copyText(header.title, editDisc.title, nameWidth);
  store::copyText(header.artist, editDisc.artist, nameWidth);
  store::copyText(header.lengthText, editDisc.lengthText, lengthTextWidth);
  std::vector<char> bytes(static_cast<std::size_t>(recordSize(n)));
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, editDisc.programme, static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TrackEntry track = editDisc.tracks[i];
    track.name[nameWidth - 1] = '\0';
    std::memcpy(bytes.data() + sizeof header + n + sizeof track * static_cast<std::size_t>(i), &track, sizeof track);
  }
  return bytes;
}

// The first failure of one save: its message is shown once, after the files are closed.
struct Failure {
  const char* message = nullptr;
  Outcome fail(const char* text) {
    if (!message) message = text;
    return Outcome::Failed;
  }
};

// Appends the record at the end of the data file and makes it durable; then the index gets its
// entry: a new one at position entries (with the count word), or entry `repoint` pointed at it.
Outcome append(const std::vector<char>& record, std::int64_t repoint, Failure& failure) {
  store::FileRollback data(dataFile);
  store::FileRollback index(indexFile);
  std::uint32_t entries = store::entryCount();
  std::int64_t offset = data.oldSize();
  auto undo = [&](const char* text) {
    index.rollBack();
    data.rollBack();
    return failure.fail(text);
  };
  if (offset > INT32_MAX) return failure.fail("error writing data file");

  if (!data.write(offset, record.data(), record.size())) return undo("error writing data file");
  if (interrupted("record-written")) return Outcome::Interrupted;
  if (!data.sync()) return undo("error writing data file");
  if (interrupted("record-synced")) return Outcome::Interrupted;

  auto dataOffset = static_cast<std::int32_t>(offset);
  if (repoint >= 0) {
    if (!index.write(4 + 8 * repoint + 4, &dataOffset, sizeof dataOffset)) return undo("error writing to index file");
    if (interrupted("entry-repointed")) return Outcome::Interrupted;
  } else {
    // After the last whole entry, so that a torn entry at the end can't shift the ones after it.
    IndexEntry entry{editDisc.discKey, dataOffset};
    if (!index.write(4 + 8 * std::int64_t{entries}, &entry, sizeof entry)) return undo("error writing to index file");
    if (interrupted("entry-written")) return Outcome::Interrupted;
    std::uint32_t count = entries + 1;
    if (!index.write(0, &count, sizeof count)) return undo("error writing index count");
    if (interrupted("count-written")) return Outcome::Interrupted;
    discCount = count;
  }
  if (!index.sync()) return undo("error writing to index file");
  if (interrupted("index-synced")) return Outcome::Interrupted;
  editDisc.dataOffset = dataOffset;
  return Outcome::Saved;
}

// Rewrites the record at offset, where the stored one has room for it.
Outcome rewriteInPlace(const std::vector<char>& record, std::int64_t offset, Failure& failure) {
  if (!store::writeJournal(offset, record)) return failure.fail("error writing data file");
  if (interrupted("journal-synced")) return Outcome::Interrupted;
  store::FileRollback data(dataFile);
  auto undo = [&] {
    data.rollBack();
    store::removeJournal();
    return failure.fail("error writing data file");
  };
  if (!data.write(offset, record.data(), record.size())) return undo();
  if (interrupted("record-written")) return Outcome::Interrupted;
  if (!data.sync()) return undo();
  if (interrupted("record-synced")) return Outcome::Interrupted;
  store::removeJournal();
  if (interrupted("journal-removed")) return Outcome::Interrupted;
  return Outcome::Saved;
}

// Position of editDisc's entry: the one at its offset (with its key, if any has it); else, when
// another process's deletion has moved its record, the first with its key; -1 when it is gone.
std::int64_t storedPosition() {
  std::int64_t atOffset = -1;
  std::int64_t withKey = -1;
  store::forEachIndexEntry([&](std::uint32_t position, const IndexEntry& entry) {
    bool sameKey = entry.discKey == editDisc.discKey;
    if (entry.dataOffset == editDisc.dataOffset && (atOffset < 0 || sameKey)) {
      atOffset = position;
      if (sameKey) return false;
    }
    if (sameKey && editDisc.discKey != 0 && withKey < 0) withKey = position;
    return true;
  });
  return atOffset >= 0 ? atOffset : withKey;
}

Outcome save(const std::vector<char>& record, Failure& failure) {
  if (editDisc.inDatabase != 1) return append(record, -1, failure);
  std::int64_t position = storedPosition();
  if (position < 0) return append(record, -1, failure);
  IndexEntry entry{};
  store::readIndexEntry(static_cast<std::int32_t>(position), entry);
  editDisc.dataOffset = entry.dataOffset;
  // A longer record would run into the one after it, so it moves to the end.
  int room = store::readHeaderAt(entry.dataOffset) ? recordHeader.trackCount : -1;
  if (store::clampCount(editDisc.trackCount) > room) return append(record, position, failure);
  return rewriteInPlace(record, entry.dataOffset, failure);
}

}  // namespace

bool saveEditDisc() {
  if (!openDatabase()) return false;
  if (store::readOnly) {
    closeDatabase();
    store::report(readOnlyMessage);
    return false;
  }
  bool wasEmpty = store::entryCount() == 0;
  Failure failure;
  const std::vector<char> record = encodeRecord();
  Outcome outcome = save(record, failure);
  if (outcome == Outcome::Saved) {
    std::memcpy(&recordHeader, record.data(), sizeof recordHeader);
    discCount = store::entryCount();
  }
  closeDatabase();
  if (outcome == Outcome::Failed) store::report(failure.message);
  if (outcome != Outcome::Saved) return false;
  editDisc.inDatabase = 1;
  if (wasEmpty && refreshMenuAvailability) refreshMenuAvailability();
  return true;
}
