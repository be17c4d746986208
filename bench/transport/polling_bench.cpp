// One polling tick while a disc plays: the mode and position queries and the two text outputs
// drawn straight into the panel, in the headless host with the virtual drive.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/globals.h"
#include "app/settings.h"
#include "app/startup.h"
#include "host/headless/headless.h"
#include "media/testing.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "transport/cd_device.h"
#include "transport/player_state.h"

namespace fs = std::filesystem;

namespace {

// A private settings, data and program directory for the run, removed at the end.
struct Home {
  fs::path root;
  Home() {
    std::string pattern = (fs::temp_directory_path() / "vorn-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "vorn");
    fs::create_directories(root / "bin");
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    std::ofstream(root / "disc.txt") << "track 60:00\ntrack 60:00\n";
    std::ofstream(root / "vorn/system.ini") << "[mci]\ncdaudio=virtual:" << (root / "disc.txt").string() << "\n";
    fs::copy_file(fs::path(VORN_BIN_DIR) / "cdfont.fon", root / "bin/cdfont.fon");
    platform::setModuleFileName((root / "bin/vorn").string());
  }
  ~Home() {
    platform::setModuleFileName("");
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void BM_PollingTickWhilePlaying(benchmark::State& state) {
  Home home;
  platform::user::shutdown();
  headless::start();
  platform::media::testing::reset();
  registerResources();
  resetShellGlobals();
  player = PlayerState{};
  deviceId = 0;
  int exitCode = 0;
  if (!startUp(1, 0, 1, exitCode)) {
    state.SkipWithError("start-up failed");
    return;
  }
  headless::advance(timerval * 2);
  SendMessage(mainWindow, WM_COMMAND, IDC_PLAY, 0);
  headless::advance(timerval);
  if (player.playerMode != ModePlaying) {
    state.SkipWithError("not playing");
    return;
  }
  for (auto _ : state) {
    platform::clock::advance(10);  // the drive moves on between ticks
    pollDrive(mainWindow, WM_TIMER, 1, 0);
  }
  if (player.playerMode != ModePlaying) state.SkipWithError("stopped playing during the run");
  SendMessage(mainWindow, WM_CLOSE, 0, 0);
  headless::pumpUntilIdle();
  platform::user::shutdown();
  platform::media::testing::reset();
  platform::instance::release();
}
BENCHMARK(BM_PollingTickWhilePlaying);

}  // namespace
