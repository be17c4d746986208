// An AudioSink over an SDL audio device. The message loop renders into a ring (pump); SDL's audio
// thread drains it and counts what it took, which is what has been heard.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/diagnostics.h"
#include "media/toc.h"
#include "sdl_audio/sdl_audio.h"

namespace platform::host::sdl_audio {
namespace {

using platform::media::AudioSink;
using platform::media::kSampleRate;

constexpr std::size_t kRingFrames = kSampleRate / 2;   // room for half a second
// Keep 300 ms queued, topped up every 125 ms: the message loop wakes eight times a second for
// the sound, and a volume change (applied as frames are rendered) is heard within 300 ms.
constexpr std::size_t kTargetFrames = kSampleRate * 3 / 10;
constexpr std::uint32_t kPumpMs = 125;
// Topped up only once a pump's worth has been played, so the disc is read in a few large pieces
// however often the loop passes by.
constexpr std::size_t kRefillBelowFrames = kTargetFrames - kSampleRate * kPumpMs / 1000;

class SdlSink final : public AudioSink {
 public:
  SdlSink() : ring_(kRingFrames * 2) {}
  ~SdlSink() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlSink(const SdlSink&) = delete;
  SdlSink& operator=(const SdlSink&) = delete;

  // Opens the default output device (paused); false with SDL's reason.
  bool open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kSampleRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 2048;  // 46 ms a period: the audio thread wakes 22 times a second
    want.callback = callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) reason = SDL_GetError();
    return device_ != 0;
  }

  static void callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSink*>(self)->drain(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 4);
  }

  void start(Render render) override {
    SDL_LockAudioDevice(device_);
    head_ = 0;
    queued_ = 0;
    played_ = 0;
    SDL_UnlockAudioDevice(device_);
    render_ = std::move(render);
    ended_ = false;
    fill();
    SDL_PauseAudioDevice(device_, 0);
  }

  void stop() override {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    queued_ = 0;
    SDL_UnlockAudioDevice(device_);
    render_ = nullptr;
    ended_ = true;
  }

  std::uint64_t played() override {
    SDL_LockAudioDevice(device_);
    std::uint64_t played = played_;
    SDL_UnlockAudioDevice(device_);
    return played;
  }

  bool finished() override {
    SDL_LockAudioDevice(device_);
    bool empty = queued_ == 0;
    SDL_UnlockAudioDevice(device_);
    return ended_ && empty;
  }

  std::uint32_t pump() override {
    fill();
    return kPumpMs;
  }

 private:
  // Runs on SDL's audio thread with the device locked.
  void drain(std::int16_t* out, std::size_t frames) {
    std::size_t take = std::min(frames, queued_);
    for (std::size_t i = 0; i < take; ++i) {
      out[2 * i] = ring_[2 * head_];
      out[2 * i + 1] = ring_[2 * head_ + 1];
      head_ = (head_ + 1) % kRingFrames;
    }
    queued_ -= take;
    played_ += take;
    std::fill(out + 2 * take, out + 2 * frames, std::int16_t{0});
  }

  void fill() {
    if (ended_ || !render_) return;
    SDL_LockAudioDevice(device_);
    std::size_t queued = queued_;
    SDL_UnlockAudioDevice(device_);
    if (queued > kRefillBelowFrames) return;
    std::size_t want = kTargetFrames - queued;
    // Reading the disc happens outside the lock so the audio thread never waits on it.
    scratch_.resize(want * 2);
    platform::media::Rendered rendered = render_(scratch_.data(), want);
    const std::size_t got = rendered.frames;
    if (rendered.ended) ended_ = true;
    SDL_LockAudioDevice(device_);
    std::size_t tail = (head_ + queued_) % kRingFrames;
    for (std::size_t i = 0; i < got; ++i) {
      ring_[2 * tail] = scratch_[2 * i];
      ring_[2 * tail + 1] = scratch_[2 * i + 1];
      tail = (tail + 1) % kRingFrames;
    }
    queued_ += got;
    SDL_UnlockAudioDevice(device_);
  }

  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
  std::vector<std::int16_t> ring_;
  std::vector<std::int16_t> scratch_;
  // Shared with the audio thread, guarded by the device lock.
  std::size_t head_ = 0;
  std::size_t queued_ = 0;
  std::uint64_t played_ = 0;
  // Message-loop thread only.
  Render render_;
  bool ended_ = true;
};

}  // namespace

std::unique_ptr<AudioSink> openSink() {
  auto sink = std::make_unique<SdlSink>();
  std::string reason;
  if (!sink->open(reason)) {
    platform::report("no audio output, playing silently: %s", reason.c_str());
    return nullptr;
  }
  return sink;
}

void install() {
  platform::media::setAudioSinkFactory([] { return openSink(); });
}

}  // namespace platform::host::sdl_audio
