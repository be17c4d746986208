#pragma once
// A local copy of the freedb archive: a folder of category folders ("rock", "jazz", ...), each
// holding one xmcd file per disc named by its freedb ID.
#include <string>
#include <vector>

#include "names/name_match.h"

namespace names {

// The entries for freedbId in every category of folder, in category order; none when the folder
// or the files are missing. Only eight hex digits are taken as an ID.
std::vector<NameMatch> readFreedbArchive(const std::string& folder, const std::string& freedbId);

}  // namespace names
