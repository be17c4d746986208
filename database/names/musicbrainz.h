#pragma once
// The MusicBrainz web service: /ws/2/discid/<disc ID>?inc=artists+recordings, answered in JSON.
#include <string>
#include <vector>

#include "names/name_match.h"

namespace names {

// The request for discId on the server at base ("https://musicbrainz.org").
std::string musicBrainzUrl(const std::string& base, const std::string& discId);

// One match per release that holds the disc: the release's artist credit, title, year and the
// titles of the medium that carries discId (else the first medium with trackCount tracks).
// Text that is not such an answer gives no matches.
std::vector<NameMatch> parseMusicBrainz(const std::string& json, const std::string& discId, int trackCount);

}  // namespace names
