// Every transport button clicked with the mouse, stopped, playing and paused, in both display
// modes: a click carries the button's handle in lParam, which must never read as the program's
// own end-of-play call.
#include <tuple>

#include "player_fixture.h"

namespace {

using namespace player_test;

// nameOf indexes its state names by these values, so the order must match there.
enum class Before { Stopped, Playing, Paused };
enum class After { Plays, Pauses, StopsAtStart, Unchanged, NoDisc, SwitchesMode };
enum class Mode { Expanded, Compact };

// One row of the table: press this button in this state, then expect this outcome. The track is
// compared only for Plays and StopsAtStart; the 0 in the eject rows is not checked.
struct Click {
  int button;
  Before before;
  After after;
  int track;  // the track the drive is at afterwards
};

// The player starts each case on track 2 of 3, so that Previous and Next both have somewhere to go.
constexpr Click kClicks[] = {
    {IDC_PLAY, Before::Stopped, After::Plays, 2},
    {IDC_PLAY, Before::Playing, After::Pauses, 2},
    {IDC_PLAY, Before::Paused, After::Plays, 2},
    {IDC_STOP, Before::Stopped, After::StopsAtStart, 2},
    {IDC_STOP, Before::Playing, After::StopsAtStart, 2},
    {IDC_STOP, Before::Paused, After::StopsAtStart, 2},
    {IDC_PREVIOUS, Before::Stopped, After::Plays, 1},
    {IDC_PREVIOUS, Before::Playing, After::Plays, 1},
    {IDC_PREVIOUS, Before::Paused, After::Plays, 1},
    {IDC_NEXT, Before::Stopped, After::Plays, 3},
    {IDC_NEXT, Before::Playing, After::Plays, 3},
    {IDC_NEXT, Before::Paused, After::Plays, 3},
    {IDC_ABREPEAT, Before::Stopped, After::Unchanged, 2},
    {IDC_ABREPEAT, Before::Playing, After::Unchanged, 2},  // A is set; playing goes on
    {IDC_ABREPEAT, Before::Paused, After::Unchanged, 2},
    {IDC_EJECT, Before::Stopped, After::NoDisc, 0},
    {IDC_EJECT, Before::Playing, After::NoDisc, 0},
    {IDC_EJECT, Before::Paused, After::NoDisc, 0},
    {IDC_EXPAND, Before::Stopped, After::SwitchesMode, 2},
    {IDC_EXPAND, Before::Playing, After::SwitchesMode, 2},
    {IDC_EXPAND, Before::Paused, After::SwitchesMode, 2},
};

// Brings the player to a known state on track 2 and holds the checks that both parameterised
// suites share.
class ClickTest : public PlayerTest {
 protected:
  // Ends in the requested state or fails the test. Since its assertions return only from this
  // helper, a caller carries on after a failure here.
  void startIn(Mode mode, Before before) {
    // The display mode is read from the settings file, so it must be written before startWith
    // launches the program.
    setting("winstate", mode == Mode::Compact ? "1" : "0");
    startWith(discOf(3, "1:00"));
    press(VK_F4, headless::Shift);  // Next: track 2 plays
    // Lets the drive move well into the track, so that a later position of 0 proves a return to
    // the start rather than a player that never moved.
    tick(4);
    ASSERT_EQ(player.playerMode, ModePlaying);
    if (before == Before::Paused) press(VK_F1, headless::Shift);
    if (before == Before::Stopped) press(VK_F2, headless::Shift);
    // A stop leaves the mode undetermined until the next poll, so the state is checked only after
    // the clock has moved.
    tick(2);
    ASSERT_EQ(player.playerMode, before == Before::Playing ? ModePlaying : ModeStopped);
    // Paused and stopped both report ModeStopped; this flag alone tells them apart.
    ASSERT_EQ(player.paused, before == Before::Paused ? 1 : 0);
    ASSERT_EQ(drive().track, 2);
  }

  // Red digits and none green: the display of a stopped player.
  void expectRedDigits() {
    EXPECT_GT(digitPixels(kRed), 0);
    EXPECT_EQ(digitPixels(kGreen), 0);
  }

  void expectStillAsBefore(Before before) {
    EXPECT_EQ(player.playerMode, before == Before::Playing ? ModePlaying : ModeStopped);
    EXPECT_EQ(player.paused, before == Before::Paused ? 1 : 0);
    EXPECT_EQ(drive().track, 2);
  }
};

// Each case pairs a display mode with a row of kClicks.
class ButtonClickTest : public ClickTest, public ::testing::WithParamInterface<std::tuple<Mode, Click>> {};
class RandomClickTest : public ClickTest, public ::testing::WithParamInterface<std::tuple<Mode, Before>> {};

TEST_P(ButtonClickTest, DoesWhatTheButtonSays) {
  const auto [mode, click] = GetParam();
  startIn(mode, click.before);
  // Mode and position are taken before the click, as SwitchesMode and Pauses compare against them.
  const std::int16_t modeBefore = winstate;
  const DWORD framesBefore = drive().frames;
  clickControl(click.button);
  tick(2);

  switch (click.after) {
    case After::Plays:
      EXPECT_EQ(player.playerMode, ModePlaying);
      EXPECT_EQ(player.paused, 0);
      EXPECT_EQ(drive().track, click.track);
      EXPECT_GT(digitPixels(kGreen), 0);
      break;
    case After::Pauses:
      EXPECT_EQ(player.playerMode, ModeStopped);
      EXPECT_EQ(player.paused, 1);
      // Pausing must keep the position: falling back to the start of the track would give a
      // smaller number.
      EXPECT_GE(drive().frames, framesBefore);
      break;
    case After::StopsAtStart:
      EXPECT_EQ(player.playerMode, ModeStopped);
      EXPECT_EQ(player.paused, 0);
      EXPECT_EQ(drive().track, click.track);
      EXPECT_EQ(drive().frames, 0u);
      expectRedDigits();
      break;
    case After::Unchanged:
      expectStillAsBefore(click.before);
      // Pressing A-B while stopped or paused must leave point A at 0.
      EXPECT_EQ(player.pointAPosition != 0, click.before == Before::Playing) << "A is set only while playing";
      break;
    case After::NoDisc:
      EXPECT_EQ(player.playerMode, ModeNoDisc);
      EXPECT_EQ(windowTitle(), "Vorn - no disc");
      break;
    case After::SwitchesMode:
      EXPECT_NE(winstate, modeBefore);
      // Changing the display must not disturb the transport: same mode, same pause flag, still
      // track 2.
      expectStillAsBefore(click.before);
      break;
  }
  // Checked for each outcome, so a button other than Expand that changes the display fails too.
  // Starting Expanded, Expand must end in Compact; Play must end in Expanded.
  EXPECT_EQ(winstate == 0 ? Mode::Expanded : Mode::Compact,
            click.after == After::SwitchesMode ? (mode == Mode::Expanded ? Mode::Compact : Mode::Expanded) : mode);
}

// Random order: a click while stopped or paused shuffles and leaves the drive stopped at the start
// of the new first entry, digits red; while playing, the new first entry plays.
TEST_P(RandomClickTest, PlaysOnlyWhenItWasPlaying) {
  const auto [mode, before] = GetParam();
  startIn(mode, before);
  clickControl(IDC_RANDOM);
  // The flag is set by the click itself, before any poll.
  EXPECT_NE(currentDisc.flags & OrderShuffled, 0u);
  tick(2);
  // Compared with the order actually drawn, so the test does not depend on a particular shuffle.
  EXPECT_EQ(drive().track, currentDisc.playOrder[0]);
  if (before == Before::Playing) {
    EXPECT_EQ(player.playerMode, ModePlaying);
    EXPECT_GT(digitPixels(kGreen), 0);
  } else {
    EXPECT_EQ(player.playerMode, ModeStopped) << "a click never starts playing";
    // Shuffling from pause also drops the pause, leaving a plain stop at frame 0.
    EXPECT_EQ(player.paused, 0);
    EXPECT_EQ(drive().frames, 0u);
    expectRedDigits();
  }
}

// Builds the state part of a case name: Compact with Paused gives "CompactPaused".
std::string nameOf(Mode mode, Before before) {
  static const char* const states[] = {"Stopped", "Playing", "Paused"};
  return std::string(mode == Mode::Expanded ? "Expanded" : "Compact") + states[static_cast<int>(before)];
}

// The control number keeps the names distinct, as googletest requires within a suite, and they
// hold letters and digits only.
std::string buttonCase(const ::testing::TestParamInfo<std::tuple<Mode, Click>>& info) {
  const auto [mode, click] = info.param;
  return "Button" + std::to_string(click.button) + nameOf(mode, click.before);
}

std::string randomCase(const ::testing::TestParamInfo<std::tuple<Mode, Before>>& info) {
  // Unpacks the pair into nameOf's two arguments.
  return std::apply(nameOf, info.param);
}

// Two modes times 21 rows make 42 cases.
INSTANTIATE_TEST_SUITE_P(AllButtons, ButtonClickTest,
                         ::testing::Combine(::testing::Values(Mode::Expanded, Mode::Compact), ::testing::ValuesIn(kClicks)),
                         buttonCase);
// Two modes times three states make 6 cases.
INSTANTIATE_TEST_SUITE_P(EveryState, RandomClickTest,
                         ::testing::Combine(::testing::Values(Mode::Expanded, Mode::Compact),
                                            ::testing::Values(Before::Stopped, Before::Playing, Before::Paused)),
                         randomCase);

}  // namespace
