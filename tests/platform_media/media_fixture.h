/*
 * Tests drive the cdaudio device through mciSendCommand and look at what comes back. A test names
 * the source with configure, opens the device, starts a play and calls pass, which moves the
 * virtual clock and runs the service tasks that are due. Messages sent through the poster collect
 * in posted, and sample frames consumed by a null sink collect in heard. Both grow until a test
 * clears them, so checks see everything since SetUp.
 */
#pragma once
// A headless media platform for tests: virtual clock, a settings directory of its own, a recorder
// in place of the window system's PostMessage, and null sinks whose samples the test can see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/audio_sink.h"
#include "media/null_sink.h"
#include "media/testing.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"
#include "support/temp_dir.h"

struct Posted {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class MediaTest : public ::testing::Test {
 protected:
  static constexpr HWND kWindow = 0x1234;

  void SetUp() override {
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    platform::setProgramName("player");
    std::filesystem::create_directories(home.file("player"));
    platform::clock::useVirtualClock(1000);
    platform::setMessagePoster([this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      posted.push_back(Posted{w, m, wp, lp});
      return TRUE;
    });
    platform::media::setAudioSinkFactory([this] {
      return std::make_unique<platform::media::NullSink>(
          [this](const std::int16_t* samples, std::size_t frames) {
            heard.insert(heard.end(), samples, samples + frames * 2);
          });
    });
    platform::media::testing::reset();
  }

  // The poster and the sink callback hold a pointer to this fixture, so both are taken out here,
  // before posted and heard are destroyed.
  void TearDown() override {
    platform::media::testing::reset();
    platform::media::setAudioSinkFactory(nullptr);
    platform::setMessagePoster(nullptr);
    platform::clock::useRealClock();
  }

  // The [mci] cdaudio source.
  void configure(const std::string& source) {
    writeFile(home.file("player/system.ini"), "[mci]\ncdaudio=" + source + "\n");
  }

  UINT open(const char* type = "cdaudio") {
    MCI_OPEN_PARMS params{};
    params.lpstrDeviceType = type;
    MCIERROR result = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, &params);
    EXPECT_EQ(result, 0u);
    return result == 0 ? params.wDeviceID : 0;
  }

  UINT openTmsf() {
    UINT id = open();
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    EXPECT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT, &set), 0u);
    return id;
  }

  // Track 0 asks about the whole disc, because MCI_TRACK is set only for a nonzero track. A
  // refused command fails the test here, so tests that expect an error call mciSendCommand
  // themselves.
  DWORD status(UINT id, DWORD item, DWORD track = 0) {
    MCI_STATUS_PARMS params{};
    params.dwItem = item;
    params.dwTrack = track;
    DWORD flags = MCI_STATUS_ITEM | (track != 0 ? MCI_TRACK : 0);
    EXPECT_EQ(mciSendCommand(id, MCI_STATUS, flags, &params), 0u) << "item " << item;
    return params.dwReturn;
  }

  // Each play asks for a notification to kWindow. Without bounded, MCI_TO is left out and the
  // value of to has no effect.
  MCIERROR play(UINT id, DWORD from, DWORD to = 0, bool bounded = false) {
    MCI_PLAY_PARMS params{};
    params.dwCallback = kWindow;
    params.dwFrom = from;
    params.dwTo = to;
    return mciSendCommand(id, MCI_PLAY, MCI_NOTIFY | MCI_FROM | (bounded ? MCI_TO : 0), &params);
  }

  MCIERROR simple(UINT id, UINT command) {
    MCI_GENERIC_PARMS params{};
    return mciSendCommand(id, command, 0, &params);
  }

  // Lets time pass the way a message loop would: service tasks run every 20 ms.
  void pass(std::uint64_t ms) {
    // The last step is cut to what remains: pass(50) advances by 20, 20 and 10 ms.
    for (std::uint64_t step = 0; step < ms; step += 20) {
      platform::clock::advance(std::min<std::uint64_t>(20, ms - step));
      platform::service::runDue();
    }
  }

  std::vector<WPARAM> notifications() const {
    std::vector<WPARAM> codes;
    for (const Posted& p : posted) {
      if (p.message == MM_MCINOTIFY) codes.push_back(p.wParam);
    }
    return codes;
  }

  static std::string testdata(const std::string& name) {
    // CTest sets VORN_TESTDATA; a test binary run by hand falls back to the build's own idea.
    const char* root = std::getenv("VORN_TESTDATA");
    return std::string(root != nullptr ? root : VORN_TESTDATA_DIR) + "/libcdio/" + name;
  }

  TempDir home;
  std::vector<Posted> posted;
  std::vector<std::int16_t> heard;
};

// Takes the offset into track t in frames, 75 to the second and 4500 to the minute. tmsf(2, 940)
// gives track 2, minute 0, second 12, frame 40, since 940 = 12 * 75 + 40.
constexpr DWORD tmsf(int t, std::uint32_t frames) {
  return MCI_MAKE_TMSF(static_cast<BYTE>(t), static_cast<BYTE>(frames / 4500), static_cast<BYTE>(frames % 4500 / 75),
                       static_cast<BYTE>(frames % 75));
}

constexpr std::uint32_t frames(int m, int s, int f = 0) { return static_cast<std::uint32_t>((m * 60 + s) * 75 + f); }
