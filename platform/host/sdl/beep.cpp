// MessageBeep through SDL audio: a short tone of its own pitch for each kind of beep, on an
// audio device of its own (opened on the first beep, kept for the run). No sound device, no beep.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/host.h"
#include "platform/user.h"

namespace platform::host {

namespace {

constexpr int kRate = 22050;

struct Tone {
  double hertz;
  int milliseconds;
};

Tone toneFor(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONEXCLAMATION: return {880.0, 160};
    case MB_ICONQUESTION: return {660.0, 120};
    case MB_ICONHAND: return {330.0, 200};
    default: return {520.0, 100};
  }
}

SDL_AudioDeviceID device() {
  static SDL_AudioDeviceID id = 0;
  static bool tried = false;
  if (tried) return id;
  tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id) SDL_PauseAudioDevice(id, 0);
  return id;
}

}  // namespace

void beep(UINT type) {
  SDL_AudioDeviceID id = device();
  if (!id) return;
  Tone tone = toneFor(type);
  int count = kRate * tone.milliseconds / 1000;
  int fade = kRate / 200;  // 5 ms in and out, so the tone starts and ends without a click
  std::vector<Sint16> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
    samples[static_cast<size_t>(i)] = static_cast<Sint16>(6000.0 * envelope * std::sin(2.0 * M_PI * tone.hertz * i / kRate));
  }
  SDL_ClearQueuedAudio(id);  // a new beep cuts the last one short
  SDL_QueueAudio(id, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
}

}  // namespace platform::host
