#pragma once
// Digital CD audio through an SDL audio device. The SDL host calls install() when it opens the
// display, before its program's first window (and so before the first MCI_OPEN); a tool without
// windows may call it itself. Drives made afterwards play through an SDL device, or through the
// null sink when none opens.
#include <memory>

#include "media/audio_sink.h"

namespace platform::host::sdl_audio {

void install();

// An SDL sink on the default output device; nullptr (with a one-line reason on standard error)
// when none opens.
std::unique_ptr<platform::media::AudioSink> openSink();

}  // namespace platform::host::sdl_audio
