// CPU cost of playing a disc image: 30 s of real-time playback of a generated BIN/CUE, through the
// null sink and through the SDL sink on SDL's dummy audio driver. The message loop is stood in for
// by a loop that runs the service tasks and sleeps as long as they allow.
//
// Counters: cpu_percent (process CPU time over wall time, all threads) and played_s (how far the
// drive got, to show playback really ran). VORN_BENCH_SECONDS shortens the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "media/testing.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"
#include "sdl_audio/sdl_audio.h"

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double playSeconds() {
  const char* text = std::getenv("VORN_BENCH_SECONDS");
  return text != nullptr ? std::atof(text) : 30.0;
}

void playImage(benchmark::State& state, bool sdl) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("vorn-bench-media-" + std::to_string(::getpid()));
  fs::create_directories(root / "vorn");
  setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  std::string cue = platform::media::testing::makeCueImage(root.string(), {15.0, 15.0, 15.0});
  std::ofstream(root / "vorn" / "system.ini") << "[mci]\ncdaudio=image:" << cue << "\n";
  platform::clock::useRealClock();
  if (sdl) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::host::sdl_audio::install();
  } else {
    platform::media::setAudioSinkFactory(nullptr);
  }
  platform::media::testing::reset();

  for (auto _ : state) {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "cdaudio";
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, &open) != 0) {
      state.SkipWithError("open failed");
      break;
    }
    MCI_PLAY_PARMS play{};
    const double wallStart = static_cast<double>(platform::clock::nowMicros()) / 1e6;
    const double cpuStart = cpuSeconds();
    mciSendCommand(open.wDeviceID, MCI_PLAY, 0, &play);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(playSeconds());
    while (std::chrono::steady_clock::now() < end) {
      std::uint32_t delay = platform::service::runDue();
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::uint32_t>(delay, 100)));
    }
    const double cpu = cpuSeconds() - cpuStart;
    const double wall = static_cast<double>(platform::clock::nowMicros()) / 1e6 - wallStart;
    MCI_STATUS_PARMS position{0, 0, MCI_STATUS_POSITION, 0};
    mciSendCommand(open.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, &position);  // MSF of the disc
    const double played =
        (MCI_MSF_MINUTE(position.dwReturn) * 60.0 + MCI_MSF_SECOND(position.dwReturn) - 2.0) +
        MCI_MSF_FRAME(position.dwReturn) / 75.0;
    MCI_GENERIC_PARMS close{};
    mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, &close);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["played_s"] = played;
  }
  platform::media::testing::reset();
  platform::media::setAudioSinkFactory(nullptr);
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

void BM_ImagePlaybackNullSink(benchmark::State& state) { playImage(state, false); }
void BM_ImagePlaybackSdlDummy(benchmark::State& state) { playImage(state, true); }

BENCHMARK(BM_ImagePlaybackNullSink)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImagePlaybackSdlDummy)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
