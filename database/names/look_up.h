#pragma once
// Looking names up for one disc in every source the settings name, in order: the local freedb
// archive, MusicBrainz, and gnudb for a disc MusicBrainz does not know. Blocks: run it on a
// worker thread. Sends the disc's table of contents and IDs, nothing else.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "names/name_match.h"

namespace names {

struct Sources {
  std::string freedbFolder;  // empty: no local archive
  std::string musicBrainz;   // server base, e.g. "https://musicbrainz.org"; empty: not asked
  std::string cddb;          // CDDB-over-HTTP address, e.g. "https://gnudb.gnudb.org/~cddb/cddb.cgi"
  bool network = true;       // false: only local sources
  long timeoutMs = 10000;    // for each request
  const std::atomic<bool>* cancelled = nullptr;  // when it turns true, the look-up ends soon
};

struct DiscQuery {
  std::string musicBrainzId;
  std::string freedbId;
  std::vector<std::uint32_t> offsets;  // track starts in frames (150 for a pressed disc's first)
  std::uint32_t leadOut = 0;
  int trackCount = 0;
};

struct Outcome {
  std::vector<NameMatch> matches;  // the same names from two releases count once
  bool exact = true;               // false when only gnudb's inexact matches were found
  std::string problem;             // the last request that got no answer, one line; empty when all did
};

Outcome lookUpNames(const DiscQuery& disc, const Sources& sources);

// The User-Agent sent to every server, as MusicBrainz asks: program, version, contact.
const std::string& userAgent();

}  // namespace names
