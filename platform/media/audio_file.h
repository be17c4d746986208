#pragma once
// The files a cue sheet names, as sources of CD audio (44100 Hz, 16-bit stereo, 588 sample frames
// to a CD frame). Raw files (BINARY, MOTOROLA) are sectors of 2352 bytes read as they are; every
// other kind is decoded with libsndfile (WAV, FLAC, AIFF, Ogg as the installed library supports),
// its channels brought to stereo and its rate to 44100 Hz with libsoxr, so what reaches the
// output is the file's samples, never its header.
//
// A file is read from the reader thread only; it is not shared.
#include <cstdint>
#include <memory>
#include <string>

namespace platform::media {

enum class FileType { Binary, Motorola, Encoded };

class AudioFile {
 public:
  virtual ~AudioFile() = default;
  // Where a CD frame starts is counted in the file's own units: bytes in a raw file (so data
  // sectors of other sizes can sit before the audio), frames in a decoded one.
  virtual std::uint32_t unitsPerFrame() const = 0;
  // The file's length in its units.
  virtual std::uint64_t size() const = 0;
  // Fills out with count CD frames from unit `at` on. The end of a decoded file is padded with
  // silence up to a whole frame; false when nothing at all can be read there.
  virtual bool read(std::uint64_t at, std::uint32_t count, std::int16_t* out) = 0;
};

// The file at path, opened as type; nullptr with a one-line reason when it isn't a regular file or
// can't be decoded.
std::unique_ptr<AudioFile> openAudioFile(const std::string& path, FileType type, std::string& reason);

}  // namespace platform::media
