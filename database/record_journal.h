#pragma once
// A record rewritten in place could be torn by a crash half way through. So it is first written
// whole to the journal "vorn.~jn" (with its offset and a checksum) and synced; only then is it
// written over the old one, synced, and the journal removed. openDatabase replays a whole
// journal, which finishes a rewrite that was cut short, and removes a torn one, whose rewrite
// never began. Internal to database/.
#include <cstdint>
#include <vector>

namespace store {

// Creates the journal for record at offset and makes it durable; false (and no journal) on any
// error.
bool writeJournal(std::int64_t offset, const std::vector<char>& record);
// Removes the journal once the rewrite is durable.
void removeJournal();
// Before the files are opened: applies a whole journal to vorn.dat and removes the journal.
void replayJournal();

}  // namespace store
