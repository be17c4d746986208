#pragma once
// Helpers that the store's operations share. Internal to database/.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "database/records.h"

namespace store {

// A failure, through showStoreFailure. While the messages are held (holdStoreMessages) only the
// first text is kept instead.
void report(const char* text);

// True between openDatabase and closeDatabase when either file could only be opened for reading.
// Whatever would write then closes the database and reports readOnlyMessage, so that no other
// process waits on the lock behind a message box.
extern bool readOnly;

// A stream on path opened without following a symbolic link, with a mode of "rb", "r+b", "wb"
// or "w+b". A path that makeDataPath could not fit (ending in "?") is never opened.
std::FILE* openFile(const char* path, const char* mode);
// False for a path that makeDataPath could not fit.
bool usablePath(const char* path);

// A stored count limited to 0..99.
int clampCount(std::int16_t count);

// Number of whole entries in the open index file.
std::uint32_t entryCount();
// Calls visit(position, entry) for every whole entry of the open index file in order, reading a
// few at a time (the file's size is never trusted for memory), until visit returns false. visit
// may read the data file but not the index file.
void forEachIndexEntry(const std::function<bool(std::uint32_t position, const IndexEntry& entry)>& visit);
// Entry number position of the open index file; false when it isn't there whole.
bool readIndexEntry(std::int32_t position, IndexEntry& entry);

// Reads the header at offset of the open data file into recordHeader. Bytes that aren't there
// read as zero, the texts are terminated within their fields and the counts limited to 0..99.
// Returns false when the header isn't there whole. Leaves the data file just after the header.
bool readHeaderAt(std::int64_t offset);
// The same from the data file's current position.
bool readHeaderHere();

// Copies a text field up to its terminator (at most width - 1 characters); the rest of target
// becomes zero.
void copyText(char* target, const char* source, int width);

// Fills record's counts, flags, artist, title, programme and tracks from recordHeader and the
// body that follows it in the data file (read as far as it goes; missing bytes leave the
// record's own values). headerWhole is readHeaderAt's result: only a whole header has a body,
// and the data file then stands just after it.
void takeRecordBody(DiscRecord& record, bool headerWhole);

// Closes the two streams but keeps the database lock, for the end of a deletion.
void closeFiles();

// Finishes a deletion whose commit marker exists, or removes the temporary files of one that
// never reached it. Called by openDatabase before it opens anything.
void finishInterruptedDeletion();

}  // namespace store
