// The store on databases of 100, 1000 and 8192 discs of 12 tracks each.
// Goals: a lookup in 8192 discs under 1 ms; deleting one disc of 8192 under 50 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "database/store.h"

namespace {

constexpr int tracksPerDisc = 12;

// Keeps the exact bytes of both files in memory, so that database() can put them back on disk
// after a benchmark has changed them.
struct Database {
  std::string directory;
  std::vector<char> index;
  std::vector<char> data;
};

// Appends the object's raw bytes, padding and byte order included, so T must be trivially
// copyable.
template <typename T>
void append(std::vector<char>& bytes, const T& value) {
  const char* p = reinterpret_cast<const char*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

void writeFile(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Starting at 0x100000 keeps the keys distinct and away from 0: disc 0 gets 0x100000, disc 99 gets
// 0x100063.
std::uint32_t keyOf(std::uint32_t i) { return 0x100000u + i; }

// Removes the databases when the benchmarks end.
struct Directories {
  std::vector<std::string> made;
  ~Directories() {
    std::error_code ignored;
    for (const std::string& d : made) std::filesystem::remove_all(d, ignored);
  }
};

// Built once per size, in its own directory; dataPath points at it afterwards.
Database& database(std::uint32_t discs) {
  // The map outlives the call and its nodes do not move, so a returned reference stays valid when
  // another size is added.
  static std::map<std::uint32_t, Database> built;
  static Directories directories;
  auto found = built.find(discs);
  if (found == built.end()) {
    Database db;
    char pattern[] = "/tmp/vorn-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    db.directory = pattern;
    directories.made.push_back(pattern);
    // The index begins with the disc count as 32 bits, followed by one entry per disc.
    append(db.index, discs);
    for (std::uint32_t i = 0; i < discs; ++i) {
      // The offset is taken before the record is appended, so it is where the disc's header will
      // start: 0 for the first disc.
      append(db.index, IndexEntry{keyOf(i), static_cast<std::int32_t>(db.data.size())});
      DataHeader header{};
      std::snprintf(header.artist, sizeof header.artist, "Artist %u", i);
      std::snprintf(header.title, sizeof header.title, "Title %u", i);
      header.trackCount = tracksPerDisc;
      header.orderCount = tracksPerDisc;
      std::snprintf(header.lengthText, sizeof header.lengthText, "45:10");
      append(db.data, header);
      // The play order comes between the header and the tracks, one byte per entry: track numbers
      // 1 to 12.
      for (int t = 0; t < tracksPerDisc; ++t) append(db.data, static_cast<std::uint8_t>(t + 1));
      for (int t = 0; t < tracksPerDisc; ++t) {
        TrackEntry track{};
        std::snprintf(track.name, sizeof track.name, "Track name %d", t + 1);
        track.length = 15000 + t;
        append(db.data, track);
      }
    }
    found = built.emplace(discs, std::move(db)).first;
  }
  Database& db = found->second;
  // Both files are rewritten on every call, even for a size already built, which undoes earlier
  // saves and deletions.
  writeFile(db.directory + "/vorn.idx", db.index);
  writeFile(db.directory + "/vorn.dat", db.data);
  std::snprintf(dataPath, sizeof dataPath, "%s/", db.directory.c_str());
  // The files were replaced without going through the store, so its count is set to match by hand.
  discCount = discs;
  return db;
}

void lookupLastDisc(benchmark::State& state) {
  auto discs = static_cast<std::uint32_t>(state.range(0));
  database(discs);
  for (auto _ : state) {
    // Cleared each time, so that inDatabase from the previous round cannot pass for a hit.
    std::memset(&currentDisc, 0, sizeof currentDisc);
    currentDisc.discKey = keyOf(discs - 1);
    lookupDisc(currentDisc);
    benchmark::DoNotOptimize(currentDisc.inDatabase);
  }
  if (currentDisc.inDatabase != 1) state.SkipWithError("not found");
}

void findLastDisc(benchmark::State& state) {
  auto discs = static_cast<std::uint32_t>(state.range(0));
  database(discs);
  std::int32_t position = -1;
  for (auto _ : state) benchmark::DoNotOptimize(position = findDiscPosition(keyOf(discs - 1)));
  // Positions count from 0, so the last of 100 discs is at 99.
  if (position != static_cast<std::int32_t>(discs - 1)) state.SkipWithError("wrong position");
}

void loadMiddleDisc(benchmark::State& state) {
  auto discs = static_cast<std::uint32_t>(state.range(0));
  database(discs);
  for (auto _ : state) {
    loadDiscAt(static_cast<std::int32_t>(discs / 2));
    benchmark::DoNotOptimize(editDisc.trackCount);
  }
}

void saveInPlace(benchmark::State& state) {
  auto discs = static_cast<std::uint32_t>(state.range(0));
  database(discs);
  loadDiscAt(static_cast<std::int32_t>(discs / 2));
  for (auto _ : state) benchmark::DoNotOptimize(saveEditDisc());
}

void saveAppended(benchmark::State& state) {
  auto discs = static_cast<std::uint32_t>(state.range(0));
  database(discs);
  loadDiscAt(0);
  DiscRecord disc = editDisc;
  for (auto _ : state) {
    editDisc = disc;
    // Marks the copy as not yet stored, so the save adds a disc and the database grows as the loop
    // runs.
    editDisc.inDatabase = 0;
    benchmark::DoNotOptimize(saveEditDisc());
  }
  database(discs);  // back to its size for the benchmarks that follow
}

void deleteAt(benchmark::State& state, bool last) {
  auto discs = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    // A deletion leaves one disc fewer, so the full database is restored before each one, outside
    // the timed part.
    state.PauseTiming();
    database(discs);
    state.ResumeTiming();
    deleteDiscAt(last ? static_cast<std::int32_t>(discs - 1) : 0);
  }
  // The count was reset before the last deletion, so one disc is missing however many iterations
  // ran: 8191 left of 8192.
  if (discCount != discs - 1) state.SkipWithError("not deleted");
  database(discs);
}

void deleteFirst(benchmark::State& state) { deleteAt(state, false); }
void deleteLast(benchmark::State& state) { deleteAt(state, true); }

#define SIZES ->Arg(100)->Arg(1000)->Arg(8192)->Unit(benchmark::kMicrosecond)
BENCHMARK(lookupLastDisc) SIZES;
BENCHMARK(findLastDisc) SIZES;
BENCHMARK(loadMiddleDisc) SIZES;
BENCHMARK(saveInPlace) SIZES;
BENCHMARK(saveAppended) SIZES;
BENCHMARK(deleteFirst) SIZES;
BENCHMARK(deleteLast) SIZES;

}  // namespace
