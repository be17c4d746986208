#pragma once
// A disc laid out from a cue sheet: each track reads from its own file at its own place, pregaps
// from the file (INDEX 00) or as silence (PREGAP), postgaps as silence. The disc starts at address
// 150, after the 2 s lead-in, as a pressed disc does.
#include <memory>
#include <string>
#include <vector>

#include "media/audio_file.h"
#include "media/toc.h"

namespace platform::media {

class CueImage {
 public:
  // Reads the sheet and opens its files; false with a one-line reason.
  bool load(const std::string& sheetPath, std::string& reason);
  const Toc& toc() const { return toc_; }
  // Fills out with count frames from address on (silence for gaps and data sectors); false when a
  // file can't be read there. Reader thread only.
  bool read(std::uint32_t address, std::uint32_t count, std::int16_t* out);

 private:
  struct Segment {
    std::uint32_t start = 0;   // disc address
    std::uint32_t length = 0;  // frames
    int file = -1;             // -1: silence
    std::uint64_t at = 0;      // where it starts in the file, in the file's units
    bool audio = true;
  };

  std::vector<std::unique_ptr<AudioFile>> files_;
  std::vector<Segment> segments_;
  Toc toc_;
};

}  // namespace platform::media
