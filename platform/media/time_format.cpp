/*
 * Packs disc frame addresses into MCI time values and unpacks them again. Encoding and decoding
 * test for two formats and treat whatever is left as TMSF, so a format should pass knownTimeFormat
 * first. Only the TMSF paths need the track table; decoding also checks the result against the
 * lead-out.
 */
#include "media/time_format.h"

#include "platform/mmsystem.h"

namespace platform::media {
namespace {

constexpr std::uint32_t kFramesPerMinute = 60 * kFramesPerSecond;

DWORD msf(std::uint32_t frames) {
  return MCI_MAKE_MSF(static_cast<BYTE>(frames / kFramesPerMinute),
                      static_cast<BYTE>(frames % kFramesPerMinute / kFramesPerSecond),
                      static_cast<BYTE>(frames % kFramesPerSecond));
}

// Rounds down: 100 frames give 1333 ms. The product needs 64 bits.
DWORD milliseconds(std::uint32_t frames) {
  return static_cast<DWORD>(static_cast<std::uint64_t>(frames) * 1000 / kFramesPerSecond);
}

}  // namespace

bool knownTimeFormat(DWORD format) {
  return format == MCI_FORMAT_MILLISECONDS || format == MCI_FORMAT_MSF || format == MCI_FORMAT_TMSF;
}

DWORD encodePosition(const Toc& toc, std::uint32_t address, DWORD format) {
  if (format == MCI_FORMAT_MSF) return msf(address);
  if (format == MCI_FORMAT_MILLISECONDS) return milliseconds(address);
  int number = toc.trackAt(address);
  if (number == 0) return 0;
  const Track& track = toc.tracks[number - 1];
  // trackAt gives track 1 for addresses before it; the clamp keeps the unsigned difference from
  // wrapping.
  std::uint32_t offset = address > track.start ? address - track.start : 0;
  // Track 2 starting at 1000 and address 1160 leave 160 frames, so the bytes from the lowest up
  // are 2, 0, 2, 10.
  return static_cast<DWORD>(number) | (msf(offset) << 8);
}

DWORD encodeLength(std::uint32_t frames, DWORD format) {
  return format == MCI_FORMAT_MILLISECONDS ? milliseconds(frames) : msf(frames);
}

std::optional<std::uint32_t> decodePosition(const Toc& toc, DWORD value, DWORD format) {
  std::uint32_t address = 0;
  if (format == MCI_FORMAT_MILLISECONDS) {
    address = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) * kFramesPerSecond / 1000);
  } else if (format == MCI_FORMAT_MSF) {
    address = MCI_MSF_MINUTE(value) * kFramesPerMinute + MCI_MSF_SECOND(value) * kFramesPerSecond +
              MCI_MSF_FRAME(value);
  } else {
    int number = MCI_TMSF_TRACK(value);
    if (number < 1 || number > toc.trackCount()) return std::nullopt;
    // The offset isn't held to the track's length; a longer one reaches into later tracks.
    address = toc.tracks[number - 1].start + MCI_TMSF_MINUTE(value) * kFramesPerMinute +
              MCI_TMSF_SECOND(value) * kFramesPerSecond + MCI_TMSF_FRAME(value);
  }
  // The lead-out itself is accepted as a target.
  if (address > toc.leadOut) return std::nullopt;
  return address;
}

}  // namespace platform::media
