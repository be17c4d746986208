#pragma once
// Conversions between drive addresses and the values MCI speaks in each time format.
#include <optional>

#include "media/toc.h"
#include "platform/types.h"

namespace platform::media {

// A position (MCI_STATUS_POSITION): TMSF within its track, MSF of the disc address, or
// milliseconds.
DWORD encodePosition(const Toc& toc, std::uint32_t address, DWORD format);
// A length: MSF in the MSF and TMSF formats, else milliseconds.
DWORD encodeLength(std::uint32_t frames, DWORD format);
// A play or seek target; nullopt when it names no place on the disc (a track that doesn't exist,
// a time past the lead-out).
std::optional<std::uint32_t> decodePosition(const Toc& toc, DWORD value, DWORD format);

bool knownTimeFormat(DWORD format);

}  // namespace platform::media
