// A full paint of the expanded main window with a disc in the drive: the client area erased, the
// digit panel, labels and lights, the eight button faces, the track list and the position bar.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/globals.h"
#include "app/startup.h"
#include "host/headless/headless.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/resources.h"

namespace fs = std::filesystem;

namespace {

// The program started headless in a directory of its own, with a 12-track virtual disc.
class Program {
 public:
  Program() {
    std::string pattern = (fs::temp_directory_path() / "vorn-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directories(root_ / "vorn");
    fs::create_directories(root_ / "bin");
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    fs::copy_file(fs::path(VORN_BIN_DIR) / "cdfont.fon", root_ / "bin" / "cdfont.fon");
    platform::setModuleFileName((root_ / "bin" / "vorn").string());
    std::ofstream(root_ / "disc.txt") << "track 4:58:33\ntrack 3:20\ntrack 2:05\ntrack 6:10\ntrack 4:44\n"
                                         "track 3:33\ntrack 5:01\ntrack 2:59\ntrack 4:12\ntrack 3:48\n"
                                         "track 5:21\ntrack 4:02\n";
    std::ofstream(root_ / "vorn" / "system.ini") << "[mci]\ncdaudio=virtual:" << (root_ / "disc.txt").string()
                                                  << "\n";
    headless::start();
    registerResources();
    int exitCode = 0;
    started_ = platform::instance::acquire(appName) == false && startUp(1, 0, SW_SHOWNORMAL, exitCode);
    headless::advance(2000);  // the disc is recognised and listed
  }
  ~Program() {
    if (mainWindow != 0) SendMessage(mainWindow, WM_CLOSE, 0, 0);
    headless::pumpUntilIdle();
    platform::user::shutdown();
    platform::instance::release();
    platform::setModuleFileName("");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  bool started() const { return started_; }

 private:
  fs::path root_;
  bool started_ = false;
};

void invalidateAll(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  for (HWND child = GetWindow(window, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    InvalidateRect(child, nullptr, TRUE);
  }
}

void BM_FullPaintExpanded(benchmark::State& state) {
  Program program;
  if (!program.started()) {
    state.SkipWithError("the program did not start");
    return;
  }
  for (auto _ : state) {
    invalidateAll(mainWindow);
    UpdateWindow(mainWindow);
  }
}
BENCHMARK(BM_FullPaintExpanded)->Unit(benchmark::kMicrosecond);

}  // namespace
