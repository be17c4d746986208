#pragma once
// CDDB over HTTP as gnudb speaks it (protocol level 6, UTF-8), and the xmcd entries that both a
// "cddb read" and a freedb archive file hold.
#include <cstdint>
#include <string>
#include <vector>

#include "names/name_match.h"

namespace names {

// What a disc needs for a CDDB query.
struct CddbDisc {
  std::string freedbId;                // 8 hex digits
  std::vector<std::uint32_t> offsets;  // track starts in frames, 150 for a pressed disc's first
  std::uint32_t seconds = 0;           // the disc's playing time, lead-out / 75
};

struct CddbEntry {
  std::string category;  // a word such as "rock"
  std::string discId;    // 8 hex digits
  std::string title;     // "Artist / Title" as listed
};

struct CddbQueryResult {
  int code = 0;                    // 200 exact, 210 exact list, 211 inexact list, 202 none, ...
  std::vector<CddbEntry> entries;  // sound entries only (category a word, disc ID 8 hex digits)
  bool exact() const { return code == 200 || code == 210; }
};

std::string cddbHello();
std::string cddbQueryUrl(const std::string& base, const CddbDisc& disc);
std::string cddbReadUrl(const std::string& base, const CddbEntry& entry);

CddbQueryResult parseCddbQuery(const std::string& text);
// The xmcd entry of a "cddb read" answer (its status line first); false unless it is a 210.
bool parseCddbRead(const std::string& text, NameMatch& match);
// An xmcd file: DTITLE ("Artist / Title", split at the first " / "), DYEAR and TTITLEn lines;
// repeated keys continue the value. Text that isn't UTF-8 is taken as Latin-1.
NameMatch parseXmcd(const std::string& text);

}  // namespace names
