// Feeds arbitrary index and data files to the store: every reader, a save and a deletion.
//
// Input: 8 bytes of choices, then the index file's bytes and the data file's bytes (split at a
// point the first two bytes choose).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/store.h"

namespace {

std::string dataDirectory() {
  char pattern[] = "/tmp/vorn-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  return pattern;
}

void writeFile(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(bytes, 1, size, f);
  std::fclose(f);
}

std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  static const std::string directory = dataDirectory();
  if (size < 8) return 0;
  const std::uint8_t* files = input + 8;
  std::size_t filesSize = size - 8;
  std::size_t split = word(input) % (filesSize + 1);
  writeFile(directory + "/vorn.idx", files, split);
  writeFile(directory + "/vorn.dat", files + split, filesSize - split);
  std::snprintf(dataPath, sizeof dataPath, "%s/", directory.c_str());

  // The store's failures are expected here; nothing is shown.
  showStoreFailure = [](const char*) {};

  std::memset(&currentDisc, 0, sizeof currentDisc);
  std::memset(&recordHeader, 0, sizeof recordHeader);
  currentDisc.discKey = input[2];
  discCount = 1;
  lookupDisc(currentDisc);

  findDiscPosition(input[3]);
  if (discCount != 0) {
    loadDiscAt(static_cast<std::int32_t>(word(input + 4) % (discCount + 1)));
    editDisc.trackCount = static_cast<std::int16_t>(input[6] % 100);
    saveEditDisc();
    deleteDiscAt(static_cast<std::int32_t>(input[7] % discCount));
  }
  return 0;
}
