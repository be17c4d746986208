#pragma once
// The volume of auxiliary device 0 ("CD Audio"), as auxSetVolume left it: left gain in the low
// word, right in the high word. Digital CD playback scales its samples by it.
#include <cstdint>

namespace platform::media {

std::uint32_t cdAudioVolume();
// Forgets the volume read (the next use reads system.ini again), every device present (tests).
void resetCdAudioVolume();
// Tests: a machine without auxiliary devices (none counted, every device number refused).
void hideAuxDevices();

}  // namespace platform::media
