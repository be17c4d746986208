/*
 * Finds tracks and audio stretches by frame address. The lookups expect tracks in ascending start
 * order, and finish has to run before those that use lengths or the lead-out, as both start at 0.
 */
#include "media/toc.h"

#include <algorithm>

namespace platform::media {

int Toc::trackAt(std::uint32_t address) const {
  int found = tracks.empty() ? 0 : 1;
  for (int i = 0; i < trackCount(); ++i) {
    if (tracks[i].start <= address) found = i + 1;
  }
  return found;
}

// With audio at 150 of length 8000, data at 9000 and address 200, the end is first 9000, then
// 8150.
std::uint32_t Toc::audioRunEnd(std::uint32_t address) const {
  std::uint32_t end = leadOut;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i].audio || tracks[i].start <= address || tracks[i].start >= end) continue;
    end = tracks[i].start;
    // An audio track may end short of the data after it (the gap between a CD-Extra's sessions).
    if (i > 0 && tracks[i - 1].audio) end = std::min(end, tracks[i - 1].start + tracks[i - 1].length);
  }
  return end;
}

std::uint32_t Toc::firstAudioFrom(std::uint32_t address) const {
  for (const Track& track : tracks) {
    if (!track.audio) continue;
    // Reached when address lies before the disc's audio or in a data track or gap just passed.
    if (address < track.start) return track.start;
    if (address < track.start + track.length) return address;
  }
  return leadOut;
}

void Toc::finish(std::uint32_t leadOutAddress, std::uint32_t discLengthOverride) {
  leadOut = leadOutAddress;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    std::uint32_t next = i + 1 < tracks.size() ? tracks[i + 1].start : leadOut;
    // A next start at or below this one gives length 0 instead of wrapping.
    tracks[i].length = next > tracks[i].start ? next - tracks[i].start : 0;
  }
  if (discLengthOverride != 0) {
    discLength = discLengthOverride;
  } else {
    // Counted from the first track, not from 0: start 150 and lead-out 10150 give 10000.
    discLength = tracks.empty() || leadOut < tracks.front().start ? 0 : leadOut - tracks.front().start;
  }
}

}  // namespace platform::media
