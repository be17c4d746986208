#pragma once
// What a source of disc names offers for one disc: the names as the source gave them (UTF-8),
// before they are fitted to a record.
#include <string>
#include <vector>

namespace names {

struct NameMatch {
  std::string source;  // "CD-Text", "freedb", "MusicBrainz", "gnudb"
  std::string artist;
  std::string title;
  std::string year;                 // four digits, or empty
  std::vector<std::string> tracks;  // track n is tracks[n - 1]; may be shorter than the disc
  bool operator==(const NameMatch&) const = default;
};

}  // namespace names
