#pragma once
// A sink with no sound device: it consumes samples at 44100 Hz on the platform clock, so a play
// lasts as long as it would be heard (and on the virtual clock, as long as the test lets time
// pass). An optional tap sees every sample it consumes.
#include <functional>

#include "media/audio_sink.h"
#include "media/toc.h"

namespace platform::media {

class NullSink final : public AudioSink {
 public:
  using Tap = std::function<void(const std::int16_t* samples, std::size_t frames)>;
  explicit NullSink(Tap tap = {}) : tap_(std::move(tap)) {}

  void start(Render render) override;
  void stop() override;
  std::uint64_t played() override;
  bool finished() override;
  std::uint32_t pump() override;

 private:
  void catchUp();

  Tap tap_;
  Render render_;
  bool ended_ = true;
  std::uint64_t played_ = 0;
  std::uint64_t lastMicros_ = 0;
  std::uint64_t carry_ = 0;  // sample-microseconds not yet worth a whole sample frame
};

}  // namespace platform::media
