#pragma once
// A disc's table of contents in frames (1/75 s). Addresses are absolute frame numbers of the disc
// (MSF time, so the first track of a pressed disc usually starts at 150, after the 2 s lead-in).
#include <cstdint>
#include <string>
#include <vector>

namespace platform::media {

constexpr std::uint32_t kFramesPerSecond = 75;
constexpr std::uint32_t kSamplesPerFrame = 588;  // stereo sample frames per CD frame at 44100 Hz
constexpr std::uint32_t kSampleRate = 44100;

// Names a disc image's sheet gives (CD-Text PERFORMER and TITLE); empty when it gives none.
struct CdText {
  std::string performer;
  std::string title;
  bool operator==(const CdText&) const = default;
};

struct Track {
  std::uint32_t start = 0;   // address of index 1
  std::uint32_t length = 0;  // up to the next track's start (or the lead-out)
  bool audio = true;         // data tracks are listed and never played
  CdText text;
  bool operator==(const Track&) const = default;
};

struct Toc {
  std::vector<Track> tracks;   // track n is tracks[n - 1]
  std::uint32_t leadOut = 0;   // address just past the last track
  std::uint32_t discLength = 0;
  CdText text;  // the disc's own names

  bool empty() const { return tracks.empty(); }
  int trackCount() const { return static_cast<int>(tracks.size()); }
  // 1-based number of the track that holds address (the last one for the lead-out and beyond,
  // the first one before it); 0 for an empty disc.
  int trackAt(std::uint32_t address) const;
  // Address just past the run of audio tracks that holds address (the end of its last audio
  // track): a play never crosses into a data track.
  std::uint32_t audioRunEnd(std::uint32_t address) const;
  // First address at or after address that lies in an audio track (leadOut when there is none).
  std::uint32_t firstAudioFrom(std::uint32_t address) const;
  // Fills the lengths, the lead-out and (when 0) the disc length from the starts.
  void finish(std::uint32_t leadOutAddress, std::uint32_t discLengthOverride = 0);
  bool operator==(const Toc&) const = default;
};

}  // namespace platform::media
