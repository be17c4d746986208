/*
 * Lays the tracks of a cue sheet end to end on one line of disc addresses and reads any stretch of
 * it back. load opens the files, turns each track's place into the file's own units and appends
 * segments that follow each other without holes from address 150. read depends on that order,
 * since it finds segments by binary search. The table of contents is set last, so a failed load
 * leaves it empty.
 */
#include "media/cue_image.h"

#include <algorithm>
#include <cstring>

#include "media/cue_sheet.h"
#include "media/regular_file.h"

namespace platform::media {
namespace {

constexpr std::uint32_t kLeadIn = 150;
constexpr std::uint32_t kRawFrameBytes = kSamplesPerFrame * 4;

// Byte places in a raw file whose tracks may have sectors of different sizes: the place of a
// frame is counted from the last track start, in that track's sector size.
struct RawPlace {
  std::uint64_t frame = 0;
  std::uint64_t byte = 0;
  std::uint32_t sectorBytes = kRawFrameBytes;
  // With frame 1000 at byte 2,048,000 and 2352-byte sectors, frame 1010 is at 2,048,000 + 10 *
  // 2352 = 2,071,520.
  std::uint64_t byteOf(std::uint64_t f) const { return byte + (f - frame) * sectorBytes; }
};

}  // namespace

bool CueImage::load(const std::string& sheetPath, std::string& reason) {
  files_.clear();
  segments_.clear();
  toc_ = Toc{};
  std::string text;
  if (!readTextFile(sheetPath, text, reason)) return false;
  CueSheet sheet;
  if (!parseCueSheet(text, sheetPath, sheet, reason)) return false;
  for (const CueFile& file : sheet.files) {
    std::string why;
    files_.push_back(openAudioFile(file.path, file.type, why));
    if (!files_.back()) {
      reason = "\"" + file.name + "\": " + why;
      return false;
    }
  }

  std::vector<RawPlace> places(files_.size());
  std::uint32_t address = kLeadIn;
  Toc toc;
  toc.text = sheet.text;
  for (std::size_t i = 0; i < sheet.tracks.size(); ++i) {
    const CueTrack& track = sheet.tracks[i];
    const std::string number = "track " + std::to_string(i + 1);
    AudioFile& file = *files_[static_cast<std::size_t>(track.file)];
    // One unit per frame means the file is addressed in whole frames; otherwise places are byte
    // offsets and depend on sector size.
    const bool raw = file.unitsPerFrame() != 1;
    RawPlace& place = places[static_cast<std::size_t>(track.file)];
    const std::uint64_t first = track.pregapInFile ? track.start - track.pregap : track.start;
    // The new place is worked out with the previous track's sector size before that size is
    // replaced. After 1000 frames of 2048 bytes, an audio track starts at byte 2,048,000 and
    // counts on in steps of 2352.
    if (raw && first >= place.frame) place = RawPlace{first, place.byteOf(first), track.sectorBytes};
    auto unitOf = [&](std::uint64_t frame) { return raw ? place.byteOf(frame) : frame; };

    if (track.pregap > 0) {
      // The pregap gets its own segment ahead of the track, so the track's entry starts at INDEX
      // 01.
      segments_.push_back(Segment{address, track.pregap, track.pregapInFile ? track.file : -1,
                                  track.pregapInFile ? unitOf(track.start - track.pregap) : 0, track.audio});
      address += track.pregap;
    }
    const std::uint64_t startUnit = unitOf(track.start);
    if (startUnit >= file.size()) {
      reason = number + " starts past the end of \"" + sheet.files[static_cast<std::size_t>(track.file)].name + "\"";
      return false;
    }
    std::uint64_t length = 0;
    if (track.length >= 0) {
      length = static_cast<std::uint64_t>(track.length);
    } else {
      const std::uint32_t unit = raw ? track.sectorBytes : 1;
      // Rounds up, so a partial last sector counts as a frame: 5000 bytes left at 2352 each give
      // 3.
      length = (file.size() - startUnit + unit - 1) / unit;
    }
    // Addresses include the lead-in, and the end may reach 100 * 60 * 75 = 450,000 but not pass
    // it.
    if (length == 0 || address + length > 100u * 60 * kFramesPerSecond) {
      reason = number + (length == 0 ? " is empty" : " ends past 99 minutes");
      return false;
    }
    Track entry;
    entry.start = address;
    entry.audio = track.audio;
    entry.text = track.text;
    toc.tracks.push_back(entry);
    segments_.push_back(Segment{address, static_cast<std::uint32_t>(length), track.file, startUnit, track.audio});
    address += static_cast<std::uint32_t>(length);
    if (track.postgap > 0) {
      segments_.push_back(Segment{address, track.postgap, -1, 0, track.audio});
      address += track.postgap;
    }
  }
  toc.finish(address);
  toc_ = std::move(toc);
  return true;
}

bool CueImage::read(std::uint32_t address, std::uint32_t count, std::int16_t* out) {
  const std::size_t frameSamples = kSamplesPerFrame * 2;
  while (count > 0) {
    // Finds the first segment starting after the address; the one before it is the candidate. With
    // starts 150 and 1000, address 999 finds the second and steps back to the first.
    auto after = std::upper_bound(segments_.begin(), segments_.end(), address,
                                  [](std::uint32_t a, const Segment& s) { return a < s.start; });
    if (after == segments_.begin()) return false;
    const Segment& segment = *(after - 1);
    if (address >= segment.start + segment.length) return false;
    const std::uint32_t into = address - segment.start;
    // Stops at the segment's end, so a request that crosses a boundary is served in pieces,
    // possibly from different files.
    const std::uint32_t take = std::min(count, segment.length - into);
    if (segment.file < 0 || !segment.audio) {
      std::memset(out, 0, take * frameSamples * sizeof(std::int16_t));
    } else {
      AudioFile& file = *files_[static_cast<std::size_t>(segment.file)];
      if (!file.read(segment.at + static_cast<std::uint64_t>(into) * file.unitsPerFrame(), take, out)) return false;
    }
    out += take * frameSamples;
    address += take;
    count -= take;
  }
  return true;
}

}  // namespace platform::media
