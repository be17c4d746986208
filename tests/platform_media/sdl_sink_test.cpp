// The SDL sink on SDL's dummy audio driver: everything rendered is consumed, in order, and the
// stream ends once the last sample has gone out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "sdl_audio/sdl_audio.h"

namespace {

TEST(SdlSinkTest, PlaysAStreamLongerThanItsRingToTheEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto sink = platform::host::sdl_audio::openSink();
  ASSERT_NE(sink, nullptr);

  const std::size_t total = 44100 + 44100 / 2;  // 1.5 s: the ring holds 0.5 s
  std::size_t rendered = 0;
  bool inOrder = true;
  sink->start([&](std::int16_t* out, std::size_t frames) {
    std::size_t give = std::min(frames, total - rendered);
    for (std::size_t i = 0; i < give; ++i) {
      out[2 * i] = static_cast<std::int16_t>((rendered + i) & 0x7FFF);
      out[2 * i + 1] = 0;
    }
    rendered += give;
    return platform::media::Rendered{give, give < frames};
  });
  std::uint64_t last = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!sink->finished() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(sink->pump()));
    std::uint64_t played = sink->played();
    inOrder = inOrder && played >= last && played <= rendered;
    last = played;
  }
  EXPECT_TRUE(sink->finished());
  EXPECT_TRUE(inOrder) << "never more heard than rendered, never backwards";
  EXPECT_EQ(rendered, total);
  EXPECT_EQ(sink->played(), total);

  // A new stream starts counting afresh; stop drops it.
  sink->start([](std::int16_t*, std::size_t frames) { return platform::media::Rendered{frames, false}; });
  EXPECT_FALSE(sink->finished());
  sink->stop();
  EXPECT_TRUE(sink->finished());
  EXPECT_LT(sink->played(), 44100u);
}

}  // namespace
