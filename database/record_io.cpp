// Reading index entries and record headers and bodies without trusting the files' counts.
#include <algorithm>
#include <cstring>

#include "database/store.h"
#include "database/store_files.h"

namespace store {
namespace {

// Zeroes the bytes of recordHeader past the got that were read and makes the rest sound.
bool cleanHeader(std::size_t got) {
  auto* bytes = reinterpret_cast<unsigned char*>(&recordHeader);
  // recordHeader is shared by all reads, so without this a short read would leave the previous
  // record's bytes in it.
  std::memset(bytes + got, 0, sizeof recordHeader - got);
  // A name that fills its field in the file has no terminator, and reading it as text would run on
  // into the next field.
  recordHeader.artist[nameWidth - 1] = '\0';
  recordHeader.title[nameWidth - 1] = '\0';
  recordHeader.lengthText[lengthTextWidth - 1] = '\0';
  recordHeader.trackCount = static_cast<std::int16_t>(clampCount(recordHeader.trackCount));
  recordHeader.orderCount = static_cast<std::int16_t>(clampCount(recordHeader.orderCount));
  return got == sizeof recordHeader;
}

}  // namespace

// Keeps a count from the file usable as an array length: a negative one becomes 0, one that is too
// large becomes maxTracks.
int clampCount(std::int16_t count) { return std::clamp<int>(count, 0, maxTracks); }

// Worked out from the file's size: 4 leading bytes, then 8 per entry. 28 bytes hold 3 entries, and
// so do 30, as a partial last entry is left out. Moves the position of indexFile.
std::uint32_t entryCount() {
  if (std::fseek(indexFile, 0, SEEK_END) != 0) return 0;
  long size = std::ftell(indexFile);
  if (size < 4) return 0;
  // Positions are signed 32-bit numbers.
  return static_cast<std::uint32_t>(std::min<long>((size - 4) / 8, INT32_MAX));
}

// Stops early when visit returns false. Each chunk seeks afresh and is in memory before its
// entries are visited, so visit may itself move indexFile.
void forEachIndexEntry(const std::function<bool(std::uint32_t, const IndexEntry&)>& visit) {
  constexpr std::size_t chunk = 512;
  IndexEntry entries[chunk];
  const std::uint32_t count = entryCount();
  std::uint32_t position = 0;
  while (position < count) {
    long at = 4 + 8 * static_cast<long>(position);
    std::size_t want = std::min<std::size_t>(chunk, count - position);
    if (std::fseek(indexFile, at, SEEK_SET) != 0) return;
    std::size_t got = std::fread(entries, sizeof(IndexEntry), want, indexFile);
    for (std::size_t i = 0; i < got; ++i, ++position) {
      if (!visit(position, entries[i])) return;
    }
    // If the file turns out shorter than counted, position would stop advancing and the loop would
    // not end.
    if (got < want) return;
  }
}

// A position past the end still seeks, but then the read fails. Use entry only when this returns
// true.
bool readIndexEntry(std::int32_t position, IndexEntry& entry) {
  if (position < 0) return false;
  long at = 4 + 8 * static_cast<long>(position);
  return std::fseek(indexFile, at, SEEK_SET) == 0 && std::fread(&entry, sizeof entry, 1, indexFile) == 1;
}

// width includes the terminator and must be at least 1. With width 5, "abcdefg" becomes "abcd" and
// one zero, "ab" gets three zeros. The source needs no terminator within its first width - 1
// bytes.
void copyText(char* target, const char* source, int width) {
  std::size_t n = strnlen(source, static_cast<std::size_t>(width - 1));
  std::memcpy(target, source, n);
  std::memset(target + n, 0, static_cast<std::size_t>(width) - n);
}

// A bad offset or failed seek still empties recordHeader, so the last record can't be mistaken for
// this one.
bool readHeaderAt(std::int64_t offset) {
  if (offset < 0 || std::fseek(dataFile, static_cast<long>(offset), SEEK_SET) != 0) return cleanHeader(0);
  return readHeaderHere();
}

// Reads single bytes so that a short read tells how many arrived. A whole read leaves dataFile at
// the record's body, where takeRecordBody goes on.
bool readHeaderHere() { return cleanHeader(std::fread(&recordHeader, 1, sizeof recordHeader, dataFile)); }

// Call it straight after the header was read: it uses recordHeader and continues from the position
// of dataFile. The clamped count keeps n within the arrays.
void takeRecordBody(DiscRecord& record, bool headerWhole) {
  int n = recordHeader.trackCount;
  record.trackCount = recordHeader.trackCount;
  record.orderCount = recordHeader.orderCount;
  record.flags = recordHeader.flags;
  copyText(record.artist, recordHeader.artist, nameWidth);
  copyText(record.title, recordHeader.title, nameWidth);
  // After a torn header the position is not the start of a body.
  if (n == 0 || !headerWhole) return;
  std::fread(record.programme, 1, static_cast<std::size_t>(n), dataFile);
  TrackEntry stored[maxTracks];
  // Counts complete entries only, so a torn last one stays in stored and never reaches the record.
  std::size_t whole = std::fread(stored, sizeof(TrackEntry), static_cast<std::size_t>(n), dataFile);
  for (std::size_t i = 0; i < whole; ++i) {
    record.tracks[i] = stored[i];
    record.tracks[i].name[nameWidth - 1] = '\0';
  }
}

}  // namespace store
