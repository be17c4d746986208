/*
 * Builds the disc ID request and turns its JSON answer into matches. Fields are read through
 * textOf and arrayOf, which check the type first, so a missing or odd field gives empty text or
 * null instead of an exception. For each release parseMusicBrainz takes the credit, title and
 * year, then lets mediumOf pick the one medium whose track titles it copies.
 */
#include "names/musicbrainz.h"

#include <nlohmann/json.hpp>

#include "names/http_get.h"

namespace names {
namespace {

using nlohmann::json;

std::string textOf(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The pointer leads into the parsed document and is valid only as long as that lives.
const json* arrayOf(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

// Each join phrase brings its own blanks: "A" with " feat. ", then "B", gives "A feat. B".
std::string creditOf(const json& release) {
  std::string artist;
  if (const json* credit = arrayOf(release, "artist-credit")) {
    for (const json& part : *credit) {
      if (!part.is_object()) continue;
      artist += textOf(part, "name") + textOf(part, "joinphrase");
    }
  }
  return artist;
}

bool holdsDisc(const json& medium, const std::string& discId) {
  if (const json* discs = arrayOf(medium, "discs")) {
    for (const json& disc : *discs) {
      if (disc.is_object() && textOf(disc, "id") == discId) return true;
    }
  }
  return false;
}

// The ID is sought on all media before any track count is compared. In a single pass, a set of two
// 12-track discs could yield the first disc's titles for the second. With null the match simply
// has no tracks.
const json* mediumOf(const json& release, const std::string& discId, int trackCount) {
  const json* media = arrayOf(release, "media");
  if (media == nullptr) return nullptr;
  for (const json& medium : *media) {
    if (medium.is_object() && holdsDisc(medium, discId)) return &medium;
  }
  for (const json& medium : *media) {
    const json* tracks = medium.is_object() ? arrayOf(medium, "tracks") : nullptr;
    if (tracks != nullptr && static_cast<int>(tracks->size()) == trackCount) return &medium;
  }
  return nullptr;
}

}  // namespace

// Trailing slashes are dropped, so a base with or without one gives the same URL.
std::string musicBrainzUrl(const std::string& base, const std::string& discId) {
  std::string root = base;
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root + "/ws/2/discid/" + urlEscape(discId) + "?inc=artists+recordings&fmt=json";
}

std::vector<NameMatch> parseMusicBrainz(const std::string& text, const std::string& discId, int trackCount) {
  std::vector<NameMatch> matches;
  // The false turns off exceptions: malformed text gives a discarded value, tested next.
  json answer = json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return matches;
  const json* releases = arrayOf(answer, "releases");
  if (releases == nullptr) return matches;
  for (const json& release : *releases) {
    if (!release.is_object()) continue;
    NameMatch match;
    match.source = "MusicBrainz";
    match.artist = creditOf(release);
    match.title = textOf(release, "title");
    std::string date = textOf(release, "date");
    // "1997-05-12" gives "1997"; anything shorter than four characters leaves the year empty.
    if (date.size() >= 4) match.year = date.substr(0, 4);
    if (const json* medium = mediumOf(release, discId, trackCount)) {
      if (const json* tracks = arrayOf(*medium, "tracks")) {
        for (const json& track : *tracks) {
          // An odd track still takes its place as an empty title, or the later titles would move
          // to the wrong numbers.
          match.tracks.push_back(track.is_object() ? textOf(track, "title") : std::string());
        }
      }
    }
    matches.push_back(std::move(match));
  }
  return matches;
}

}  // namespace names
