// Feeds arbitrary bytes to the import's checking pass and, when it accepts them, to its reading
// pass, and holds the reading to a plain model of the grammar: the file split at LFs with CRs
// dropped, discs ended by empty lines. The reading must give exactly the discs the check counted,
// each as the model has it, and nothing after them.
#include <stdio.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/vrn_file.h"

namespace {

// Complete lines (bytes before each LF, CRs dropped); the unfinished tail is left out.
std::vector<std::string> modelLines(const std::uint8_t* bytes, std::size_t size) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (bytes[i] != '\r') {
      line += static_cast<char>(bytes[i]);
    }
  }
  return lines;
}

// A text field as the model expects it: the line's bytes, zero-filled to the field's width.
void expectField(const char* field, const std::string& line) {
  if (line.size() > 37) std::abort();
  char expected[nameWidth] = {};
  std::memcpy(expected, line.data(), line.size());
  if (std::memcmp(field, expected, nameWidth) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(input), size, "rb");
  if (file == nullptr) return 0;
  const VrnCheck check = checkVrn(file);
  if (check.error != VrnOk || check.discs < 0 || check.line < 1) {
    std::fclose(file);
    return 0;
  }
  if (std::fseek(file, 0, SEEK_SET) != 0) std::abort();

  const std::vector<std::string> lines = modelLines(input, size);
  std::size_t at = 0;
  static DiscRecord disc;
  for (std::int64_t d = 0; d < check.discs; ++d) {
    if (!readVrnDisc(file, disc)) std::abort();
    const int names = disc.trackCount;
    if (names < 1 || names > maxTracks || disc.orderCount != names || disc.discKey != 0) std::abort();
    if (at + 2 + static_cast<std::size_t>(names) + 1 > lines.size()) std::abort();
    expectField(disc.artist, lines[at]);
    expectField(disc.title, lines[at + 1]);
    for (int t = 0; t < names; ++t) expectField(disc.tracks[t].name, lines[at + 2 + t]);
    for (int t = names; t < maxTracks; ++t) {
      if (disc.tracks[t].name[0] != '\0') std::abort();
    }
    if (!lines[at + 2 + names].empty()) std::abort();
    at += 3 + static_cast<std::size_t>(names);
  }
  // Whatever follows is no complete disc.
  if (readVrnDisc(file, disc)) std::abort();
  std::fclose(file);
  return 0;
}
