#pragma once
// Where digital CD audio goes: 44100 Hz, 16-bit, interleaved stereo.
//
// A sink pulls: after start() it asks its render function for samples as it needs them (on the
// message-loop thread, from pump() or played()). It counts the sample frames that have actually
// been heard, which is what the drive reports as its position.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::media {

struct Rendered {
  std::size_t frames = 0;  // sample frames written
  bool ended = false;      // the stream has no more; fewer frames without it means "not yet"
};

class AudioSink {
 public:
  // Writes up to `frames` stereo sample frames into out. A render that has fewer frames ready
  // than asked (a source still reading) returns what it has; the sink asks again later.
  using Render = std::function<Rendered(std::int16_t* out, std::size_t frames)>;

  virtual ~AudioSink() = default;
  // Begins a new stream; whatever was queued from an earlier one is dropped and played() restarts
  // at 0.
  virtual void start(Render render) = 0;
  // Ends the stream at once, dropping queued samples; played() keeps its value.
  virtual void stop() = 0;
  // Sample frames of the current stream that have been heard so far.
  virtual std::uint64_t played() = 0;
  // True once the render function has ended the stream and every sample it gave was heard.
  virtual bool finished() = 0;
  // Moves samples along (called between messages); returns the milliseconds until it wants to run
  // again.
  virtual std::uint32_t pump() = 0;
};

using AudioSinkFactory = std::function<std::unique_ptr<AudioSink>()>;

// The host chooses the sink: the SDL host installs its own factory at start-up; without one (and
// when the factory returns null) drives use the null sink. Drives made earlier keep their sink.
void setAudioSinkFactory(AudioSinkFactory factory);
std::unique_ptr<AudioSink> makeAudioSink();

}  // namespace platform::media
