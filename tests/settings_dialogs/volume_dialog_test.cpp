// The Volume dialog in the running program: the level read at opening, steps by keyboard and
// mouse with both ends held, the level written to both channels, the thumb dragged, closing.
#include <string>

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "media/aux_volume.h"
#include "platform/dialogs.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/ids.h"
#include "settings_dialog_fixture.h"
#include "transport/volume_dialog.h"

namespace {

constexpr int IDC_VOLUMEBAR = 400;

class VolumeDialogTest : public SettingsDialogTest {
 protected:
  // Opens the dialog over a device volume of `level` in both channels.
  void openAt(DWORD level) {
    // The low word is the left channel and the high word the right, each 16 bits wide, and the
    // 8-bit level goes in the upper byte of each. Level 100 (0x64) gives 0x64006400.
    auxSetVolume(0, level << 8 | level << 24);
    press('V', headless::Control);
    ASSERT_NE(volumeDialog, 0);
  }
  HWND bar() const { return GetDlgItem(volumeDialog, IDC_VOLUMEBAR); }
  int barPosition() const { return GetScrollPos(bar(), SB_CTL); }
  static DWORD deviceVolume() { return platform::media::cdAudioVolume(); }
  static DWORD both(DWORD level) { return level << 8 | level << 24; }
  bool volumeGrayed() const { return (menuState(IDM_VOLUME) & MF_GRAYED) != 0; }
  // A click in the bar's track, `fraction` of the way along its inside.
  void clickBar(double fraction) {
    RECT r{};
    GetClientRect(bar(), &r);
    // The fraction covers the whole bar, arrows included, so a value near 0 or 1 lands on an arrow
    // and not in the track.
    headless::click(bar(), static_cast<int>(r.right * fraction), r.bottom / 2);
    pump();
  }
};

TEST_F(VolumeDialogTest, OpensAtTheDevicesLevelAndGraysItsMenuItem) {
  ASSERT_TRUE(start());
  // 0x8000 in the left channel is level 128 after dropping the low byte. The silent right channel
  // makes an unwanted write visible: writing the level back would give 0x80008000.
  auxSetVolume(0, 0x8000);  // left channel only
  press('V', headless::Control);
  ASSERT_NE(volumeDialog, 0);
  EXPECT_EQ(barPosition(), 128);
  EXPECT_EQ(volumeLevel, 128u);
  int low = -1, high = -1;
  GetScrollRange(bar(), SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 255);
  EXPECT_TRUE(volumeGrayed());
  EXPECT_EQ(deviceVolume(), 0x8000u) << "opening changes nothing";
  EXPECT_EQ(GetFocus(), bar());

  // The handle is kept to show that a second Ctrl+V leaves the same window open, and later that
  // this window was really destroyed.
  const HWND first = volumeDialog;
  press('V', headless::Control);
  EXPECT_EQ(volumeDialog, first) << "Ctrl+V while open does nothing";

  clickItem(volumeDialog, IDOK);
  pump();
  EXPECT_EQ(volumeDialog, 0);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(volumeGrayed());
  EXPECT_EQ(deviceVolume(), 0x8000u) << "closing leaves the volume alone";
}

// One key press: the level the dialog opens at, the key, and the level expected in the variable,
// the bar and both channels.
struct VolumeStep {
  const char* name;
  DWORD from;
  UINT key;
  DWORD to;
};

class VolumeStepTest : public VolumeDialogTest, public ::testing::WithParamInterface<VolumeStep> {};

TEST_P(VolumeStepTest, MovesTheLevelAndWritesItToBothChannels) {
  const VolumeStep& s = GetParam();
  ASSERT_TRUE(start());
  openAt(s.from);
  press(s.key);
  EXPECT_EQ(volumeLevel, s.to);
  EXPECT_EQ(barPosition(), static_cast<int>(s.to));
  EXPECT_EQ(deviceVolume(), both(s.to));
}

// A line is 4 and a page is 16, with the result held within 0 to 255: 253 + 4 = 257 becomes 255, 3
// - 4 becomes 0, and 240 + 16 = 256 becomes 255. Four and 16 going down reach 0 exactly.
INSTANTIATE_TEST_SUITE_P(Keys, VolumeStepTest,
                         ::testing::Values(VolumeStep{"LineRight", 100, VK_RIGHT, 104}, VolumeStep{"LineLeft", 100, VK_LEFT, 96},
                                           VolumeStep{"LineRightHeldAtTheTop", 253, VK_RIGHT, 255},
                                           VolumeStep{"LineLeftHeldAtTheBottom", 3, VK_LEFT, 0},
                                           VolumeStep{"LineLeftFromFour", 4, VK_LEFT, 0},
                                           VolumeStep{"PageRight", 100, VK_NEXT, 116}, VolumeStep{"PageLeft", 100, VK_PRIOR, 84},
                                           VolumeStep{"PageRightHeldAtTheTop", 240, VK_NEXT, 255},
                                           VolumeStep{"PageLeftHeldAtTheBottom", 16, VK_PRIOR, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VolumeDialogTest, HomeAndEndAreIgnored) {
  ASSERT_TRUE(start());
  openAt(100);
  press(VK_HOME);
  press(VK_END);
  EXPECT_EQ(volumeLevel, 100u);
  EXPECT_EQ(deviceVolume(), both(100));
}

// 96 plus one line step is 100, or 0x64, which stands in the upper byte of each channel with a
// zero lower byte.
TEST_F(VolumeDialogTest, ChangesTo100ReadBackAs0x6400InEachChannel) {
  ASSERT_TRUE(start());
  openAt(96);
  press(VK_RIGHT);
  EXPECT_EQ(deviceVolume() & 0xFFFF, 0x6400u);
  EXPECT_EQ(deviceVolume() >> 16, 0x6400u);
}

TEST_F(VolumeDialogTest, ClicksInTheTrackStepByPages) {
  ASSERT_TRUE(start());
  openAt(128);
  // With the thumb near the middle at 128, this point lies to its right, so the click adds a page:
  // 128 + 16 = 144. The arrow click below takes a line off again, giving 140.
  clickBar(0.8);
  EXPECT_EQ(volumeLevel, 144u);
  clickBar(0.05);  // on the left arrow
  EXPECT_EQ(volumeLevel, 140u);
  EXPECT_EQ(deviceVolume(), both(140));
}

TEST_F(VolumeDialogTest, DraggingTheThumbChangesTheVolumeAtEveryStep) {
  ASSERT_TRUE(start());
  openAt(0);
  RECT r{};
  GetClientRect(bar(), &r);
  const int arrow = r.bottom;  // the arrows are as wide as the bar is high
  const int y = r.bottom / 2;
  std::vector<DWORD> levels, volumes;
  auto record = [&] {
    levels.push_back(volumeLevel);
    volumes.push_back(deviceVolume());
  };
  // Just past the left arrow, where the thumb lies at level 0. The moves are queued as idle
  // actions so that they arrive one by one while the button is held.
  headless::mouseDown(bar(), arrow + 2, y);
  for (int x : {arrow + 20, arrow + 50, arrow + 80, r.right + 40}) {
    // Each action records before it moves, so an entry shows the effect of the action before it. x
    // is captured by value because it changes with each turn of the loop; the other locals outlive
    // the pump() that runs the actions.
    headless::whenIdle([&, x] {
      record();
      headless::mouseMove(bar(), x, y);
    });
  }
  headless::whenIdle([&] {
    record();
    headless::mouseUp(bar(), r.right + 40, y);
  });
  pump();
  record();
  EXPECT_EQ(headless::pendingIdleActions(), 0);
  // Four moves, the release and the final record() after pump() make six entries.
  ASSERT_EQ(levels.size(), 6u);
  EXPECT_EQ(levels[0], 0u) << "pressing the thumb moves nothing";
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_EQ(volumes[i], both(levels[i])) << "step " << i;
    // The last entry is taken after the release and repeats the 255 of the move past the end, so
    // only the earlier ones must rise.
    if (i < 5) {
      EXPECT_GT(levels[i], levels[i - 1]) << "step " << i;
    }
  }
  EXPECT_EQ(levels.back(), 255u) << "dragged past the end";
  EXPECT_EQ(barPosition(), 255);
}

TEST_F(VolumeDialogTest, EscapeAndCloseEndItToo) {
  ASSERT_TRUE(start());
  openAt(50);
  press(VK_ESCAPE);
  EXPECT_EQ(volumeDialog, 0);
  EXPECT_FALSE(volumeGrayed());

  openAt(50);
  SendMessage(volumeDialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  pump();
  EXPECT_EQ(volumeDialog, 0);
  EXPECT_FALSE(volumeGrayed());
  EXPECT_EQ(headless::hostWindows().size(), 1u) << "only the main window is left";
}

TEST_F(VolumeDialogTest, ClosedInCompactModeTheItemIsAvailableOnceExpanded) {
  ASSERT_TRUE(start());
  openAt(50);
  ASSERT_TRUE(volumeGrayed());
  command(IDC_EXPAND);
  // Compact mode takes the menu off the window, so the dialog closes while there is no menu bar.
  // The item's state is checked only after the second IDC_EXPAND has brought the menu back.
  ASSERT_EQ(GetMenu(window()), 0);
  SendMessage(volumeDialog, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(volumeDialog, 0);
  command(IDC_EXPAND);
  EXPECT_FALSE(volumeGrayed());
}

TEST_F(VolumeDialogTest, TheChosenDeviceIsTheOneSet) {
  // A device number that names no device: nothing is set anywhere, the bar starts at 0.
  setting("sound", "7");
  ASSERT_TRUE(start());
  // Devices are numbered from 0, so number 7 exists only when there are more than 7.
  if (auxGetNumDevs() > 7) GTEST_SKIP() << "this machine has a device 7";
  auxSetVolume(0, both(200));
  press('V', headless::Control);
  ASSERT_NE(volumeDialog, 0);
  EXPECT_EQ(barPosition(), 0);
  press(VK_RIGHT);
  // The level still moves by a line step, from 0 to 4, although there is no device to take it.
  EXPECT_EQ(volumeLevel, 4u);
  EXPECT_EQ(deviceVolume(), both(200)) << "device 0 untouched";
}

}  // namespace
