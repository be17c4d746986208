// Finding and loading discs: by key for the disc in the drive and the Assign command, by
// position for the browser and the export.
#include <cstring>

#include "database/store.h"
#include "database/store_files.h"

// record.discKey is the input. The first index entry with that key fills the record and ends the
// walk, as returning false does; without a match the record stays as it was.
void lookupDisc(DiscRecord& record) {
  if (discCount == 0) return;
  if (!openDatabase()) return;
  discCount = store::entryCount();
  store::forEachIndexEntry([&record](std::uint32_t, const IndexEntry& entry) {
    if (entry.discKey != record.discKey) return true;
    record.inDatabase = 1;
    record.dataOffset = entry.dataOffset;
    bool whole = store::readHeaderAt(entry.dataOffset);
    store::takeRecordBody(record, whole);
    return false;
  });
  closeDatabase();
}

void loadDiscAt(std::int32_t position) {
  bool opened = openDatabase();
  // Cleared even when opening failed, so a failed load or a bad position leaves an empty disc with
  // inDatabase 0, not the previous one.
  std::memset(&editDisc, 0, sizeof editDisc);
  if (!opened) return;
  IndexEntry entry;
  if (store::readIndexEntry(position, entry)) {
    editDisc.discKey = entry.discKey;
    editDisc.dataOffset = entry.dataOffset;
    bool whole = store::readHeaderAt(entry.dataOffset);
    // Must follow readHeaderAt, which fills the shared recordHeader read here.
    store::copyText(editDisc.lengthText, recordHeader.lengthText, lengthTextWidth);
    store::takeRecordBody(editDisc, whole);
    editDisc.inDatabase = 1;
  }
  closeDatabase();
}

// Gives -1 for an unknown key and also when the database can't be opened; findDiscRecord tells
// these apart.
std::int32_t findDiscPosition(std::uint32_t discKey) {
  if (!openDatabase()) return -1;
  std::int32_t found = -1;
  if (discCount != 0) {
    discCount = store::entryCount();
    store::forEachIndexEntry([&](std::uint32_t position, const IndexEntry& entry) {
      if (entry.discKey != discKey) return true;
      found = static_cast<std::int32_t>(position);
      return false;
    });
  }
  closeDatabase();
  return found;
}

bool findDiscRecord(std::uint32_t discKey, std::int32_t preferredOffset, std::int32_t& position) {
  position = -1;
  if (!openDatabase()) return false;
  discCount = store::entryCount();
  store::forEachIndexEntry([&](std::uint32_t i, const IndexEntry& entry) {
    if (entry.discKey != discKey) return true;
    // With matches at offsets 0, 500 and 900, a preferred 500 takes the second and stops; a
    // preferred 700 keeps the first.
    if (position < 0 || entry.dataOffset == preferredOffset) position = static_cast<std::int32_t>(i);
    return entry.dataOffset != preferredOffset;
  });
  closeDatabase();
  return true;
}
