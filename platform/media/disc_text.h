#pragma once
// The virtual drive's disc description, a small text file:
//
//   # comment lines and blank lines are ignored
//   track 4:58:33      one audio track: minutes:seconds:frames (frames 0 to 74) or minutes:seconds
//   data 12:00         a data track (listed, never played as audio)
//   length 45:10:16    optional: the whole disc's length; by default the sum of the tracks
//
// Tracks are numbered from 1 in file order and laid out one after another from address 150.
#include <optional>
#include <string>

#include "media/toc.h"

namespace platform::media {

struct DiscTextResult {
  Toc toc;             // empty for an empty description
  std::string error;   // set when a line doesn't parse: then toc is empty too
};

DiscTextResult parseDiscText(const std::string& text);

// "m:s:f" or "m:s" as frames; nullopt unless seconds < 60 and frames < 75.
std::optional<std::uint32_t> parseDiscTime(const std::string& text);

// The built-in demo album that `auto` plays when no real drive exists.
const char* demoDiscText();

}  // namespace platform::media
