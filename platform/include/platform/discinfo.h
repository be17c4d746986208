#pragma once
// What a CD-audio device knows of its disc beyond times: the standard disc IDs that the online
// databases file discs under, the table of contents they are computed from, and the CD-Text that
// the disc (or its image) carries. Texts are UTF-8 as the disc or image gave them; the caller
// converts them to its own character set.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mmsystem.h"

struct CDTEXTINFO {
  std::string performer;                 // the album's performer
  std::string title;                     // the album's title
  std::vector<std::string> trackTitles;  // track n is trackTitles[n - 1]; empty when none
  bool present() const { return !performer.empty() || !title.empty() || !trackTitles.empty(); }
};

struct DISCINFO {
  int firstTrack = 0;
  int lastTrack = 0;
  // Start of each track (first to last) and the lead-out, in frames from the start of the disc,
  // the 2-second lead-in included (the first track of a pressed disc starts at 150).
  std::vector<std::uint32_t> trackOffsets;
  std::uint32_t leadOut = 0;
  std::string musicBrainzId;  // 28 characters
  std::string freedbId;       // 8 lower-case hex digits
  // "first last leadout offset1 offset2 ...", the form MusicBrainz takes for a search by TOC.
  std::string tocString;
  CDTEXTINFO cdText;
};

// Fills info for the disc in the open device. MCIERR_DEVICE_NOT_READY when there is no disc,
// MCIERR_INVALID_DEVICE_ID for a device that isn't open. Reading CD-Text from a real drive may
// take a moment; do it once per disc.
MCIERROR mciGetDiscInfo(MCIDEVICEID device, DISCINFO* info);

// The same for a table of contents held elsewhere (a disc typed in, a test): the IDs and
// the TOC string from the offsets. False when the offsets make no disc.
bool computeDiscIds(int firstTrack, const std::vector<std::uint32_t>& trackOffsets, std::uint32_t leadOut,
                    DISCINFO* info);
