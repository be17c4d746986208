// The reader thread: a source that stalls in the middle of a track holds up neither the loop nor
// the sound, which plays on from what was read ahead.
#include <chrono>
#include <thread>

#include "media/null_sink.h"
#include "media/streaming_drive.h"
#include "media_fixture.h"

namespace {

using namespace std::chrono_literals;
using platform::media::Toc;

// Three seconds of audio whose read of the second second's first frame takes a second.
class StallingDrive final : public platform::media::StreamingDrive {
 public:
  explicit StallingDrive(std::unique_ptr<platform::media::AudioSink> sink) : StreamingDrive(std::move(sink)) {
    toc_.tracks.push_back(platform::media::Track{150, 0, true, {}});
    toc_.finish(150 + 3 * 75);
  }
  ~StallingDrive() override { stopReading(); }

  platform::media::Tray tray() override { return platform::media::Tray::Loaded; }
  const Toc& toc() const override { return toc_; }
  bool setDoor(bool) override { return false; }

 protected:
  bool readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) override {
    for (std::uint32_t n = 0; n < count; ++n) {
      if (address + n == 150 + 75) std::this_thread::sleep_for(1s);
      std::fill(out + n * 588 * 2, out + (n + 1) * 588 * 2, static_cast<std::int16_t>(address + n));
    }
    return true;
  }

 private:
  Toc toc_;
};

TEST(ReaderTest, AStallingSourceHoldsUpNeitherTheLoopNorTheSound) {
  platform::clock::useRealClock();
  TempDir home;  // the CD Audio gain is read from the settings: full volume in a fresh one
  setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
  platform::media::testing::reset();
  std::vector<std::int16_t> heard;
  StallingDrive drive(std::make_unique<platform::media::NullSink>(
      [&](const std::int16_t* samples, std::size_t frames) { heard.insert(heard.end(), samples, samples + frames * 2); }));
  ASSERT_TRUE(drive.play(150, 150 + 3 * 75));

  // The loop: service the drive every 20 ms, as a message loop with a timer would.
  auto longest = 0ms;
  const auto start = std::chrono::steady_clock::now();
  while (drive.playing() && std::chrono::steady_clock::now() - start < 10s) {
    const auto before = std::chrono::steady_clock::now();
    drive.service();
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before));
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(drive.takeFinished(), platform::media::PlayEnd::Succeeded);
  EXPECT_LT(longest, 500ms) << "the loop waited on the stalled read";
  // Every frame was heard, in order, the stall bridged by what was read ahead.
  ASSERT_EQ(heard.size(), 3u * 44100 * 2);
  for (std::size_t frame = 0; frame < 3 * 75; ++frame) {
    ASSERT_EQ(heard[frame * 588 * 2], static_cast<std::int16_t>(150 + frame)) << frame;
  }
  platform::media::testing::reset();
}

}  // namespace
