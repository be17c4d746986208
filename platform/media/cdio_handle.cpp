/*
 * Wraps the libcdio calls for logging, tables of contents and drive listing. The log handler
 * stores a message in one file-wide string, and takeCdioMessage empties it, so a caller takes the
 * message right after the call that failed. A table of contents is either complete and in order or
 * empty.
 */
#include "media/cdio_handle.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

namespace platform::media {
namespace {

std::string lastMessage;

void logHandler(cdio_log_level_t level, const char message[]) {
  // Messages below warning level are dropped, and a later one replaces an earlier one.
  if (level >= CDIO_LOG_WARN && message != nullptr) lastMessage = message;
}

}  // namespace

void CdioCloser::operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }

void captureCdioLog() { cdio_log_set_handler(logHandler); }

std::string takeCdioMessage() {
  std::string message;
  message.swap(lastMessage);
  // One line: libcdio's messages may span several.
  std::string line;
  for (char c : message) {
    if (c == '\n' || c == '\r') c = ' ';
    // Drops leading and repeated blanks, so "a\n\n b" comes out as "a b".
    if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

Toc readToc(CdIo_t* cdio) {
  Toc toc;
  track_t first = cdio_get_first_track_num(cdio);
  track_t count = cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0 || count > 99) return toc;
  for (track_t i = 0; i < count; ++i) {
    track_t number = static_cast<track_t>(first + i);
    lba_t lba = cdio_get_track_lba(cdio, number);
    // One track without a usable address voids the whole table; a partial one would shift the
    // track numbers.
    if (lba == CDIO_INVALID_LBA || lba < 0) return Toc{};
    bool audio = cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO;
    toc.tracks.push_back(Track{static_cast<std::uint32_t>(lba), 0, audio, {}});
  }
  lba_t leadOut = cdio_get_track_lba(cdio, CDIO_CDROM_LEADOUT_TRACK);
  // back() is valid here because a count of 0 was refused above.
  if (leadOut == CDIO_INVALID_LBA || static_cast<std::uint32_t>(leadOut) < toc.tracks.back().start) return Toc{};
  for (std::size_t i = 1; i < toc.tracks.size(); ++i) {
    if (toc.tracks[i].start < toc.tracks[i - 1].start) return Toc{};
  }
  toc.finish(static_cast<std::uint32_t>(leadOut));
  return toc;
}

void trimSessionGap(Toc& toc) {
  constexpr std::uint32_t kSessionGapFrames = 11400;
  const int count = toc.trackCount();
  if (count < 2 || toc.tracks[count - 1].audio || !toc.tracks[count - 2].audio) return;
  Track& lastAudio = toc.tracks[count - 2];
  // A last audio track of 20,000 frames becomes 8,600; one of 11,400 or fewer is left alone, so
  // the unsigned length can't wrap. A second call would trim again.
  if (lastAudio.length > kSessionGapFrames) lastAudio.length -= kSessionGapFrames;
}

std::vector<std::string> findCdDrives() {
  std::vector<std::string> drives;
  char** list = cdio_get_devices(DRIVER_DEVICE);
  if (list == nullptr) return drives;
  for (char** entry = list; *entry != nullptr; ++entry) drives.emplace_back(*entry);
  cdio_free_device_list(list);
  return drives;
}

}  // namespace platform::media
