// SPDX-License-Identifier: GPL-3.0-or-later
// The player as the desktop sees it (MPRIS snapshot and position) and the commands that come from
// outside, run on the real program in the headless host.
#include <cstring>

#include "app/desktop_player.h"
#include "app/globals.h"
#include "app/remote_commands.h"
#include "database/records.h"
#include "dialogs/about.h"
#include "platform/dialogs.h"
#include "support/program_fixture.h"

namespace {

using platform::mpris::Status;

// Each test starts with a stopped three-track disc in a running program.
class DesktopPlayerTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    setting("title", "0");
    // The lengths return in microseconds below: 4:00 is 240 s, or 240'000'000, and 3:00 is
    // 180'000'000.
    insertDisc("track 4:00\ntrack 3:00\ntrack 2:30\n");
    // A fatal failure here makes the test framework skip the test body.
    ASSERT_TRUE(start());
    tick(3);
  }
  // The ticks let the program act on the command before the caller takes a snapshot.
  void run(RemoteCommand command) {
    runRemoteCommand(command);
    tick(2);
  }
};

TEST_F(DesktopPlayerTest, ADiscStoppedIsItsFirstTrackReadyToPlay) {
  const auto s = desktopSnapshot();
  EXPECT_EQ(s.status, Status::Stopped);
  EXPECT_EQ(s.trackNumber, 1);
  EXPECT_EQ(s.title, "Track 1");
  EXPECT_EQ(s.lengthUs, 240'000'000);
  EXPECT_TRUE(s.canPlay && s.canPause && s.canGoNext);
  // Track 1 has nothing before it; the next test sees this turn true on track 2.
  EXPECT_FALSE(s.canGoPrevious);
  EXPECT_EQ(desktopPositionUs(), 0);
}

TEST_F(DesktopPlayerTest, CommandsMoveThePlayerAsItsButtonsDo) {
  run(RemoteCommand::Pause);
  EXPECT_EQ(desktopSnapshot().status, Status::Stopped) << "Pause while stopped does nothing";

  run(RemoteCommand::Play);
  EXPECT_EQ(desktopSnapshot().status, Status::Playing);
  EXPECT_EQ(windowTitle(), "Vorn - Track 1");
  // Measured as a difference, since some time may already have played. The upper bound leaves one
  // second for the extra tick.
  const auto before = desktopPositionUs();
  advanceMs(3000);
  tick(1);
  EXPECT_GE(desktopPositionUs() - before, 3'000'000) << "the position follows playback";
  EXPECT_LE(desktopPositionUs() - before, 4'000'000);

  run(RemoteCommand::Play);
  EXPECT_EQ(desktopSnapshot().status, Status::Playing) << "Play while playing does not pause";

  run(RemoteCommand::Next);
  auto s = desktopSnapshot();
  EXPECT_EQ(s.trackNumber, 2);
  EXPECT_EQ(s.lengthUs, 180'000'000);
  EXPECT_TRUE(s.canGoPrevious);
  EXPECT_EQ(windowTitle(), "Vorn - Track 2");

  run(RemoteCommand::PlayPause);
  EXPECT_EQ(desktopSnapshot().status, Status::Paused);
  run(RemoteCommand::Pause);
  EXPECT_EQ(desktopSnapshot().status, Status::Paused) << "Pause while paused does not resume";
  run(RemoteCommand::PlayPause);
  EXPECT_EQ(desktopSnapshot().status, Status::Playing);

  run(RemoteCommand::Next);
  EXPECT_FALSE(desktopSnapshot().canGoNext) << "the last track";
  run(RemoteCommand::Previous);
  EXPECT_EQ(desktopSnapshot().trackNumber, 2);

  run(RemoteCommand::Stop);
  EXPECT_EQ(desktopSnapshot().status, Status::Stopped);
}

// The record is written directly and no tick follows, so the snapshot must read the names at the
// time of the call.
TEST_F(DesktopPlayerTest, NamesComeFromTheDiscRecord) {
  std::strcpy(currentDisc.artist, "The Testers");
  std::strcpy(currentDisc.title, "Bus Sessions");
  std::memset(currentDisc.tracks[0].name, 'x', nameWidth);  // a full field holds no terminator
  const auto s = desktopSnapshot();
  EXPECT_EQ(s.artist, "The Testers");
  EXPECT_EQ(s.album, "Bus Sessions");
  // Exactly nameWidth characters show that reading stopped at the end of the field instead of
  // running into the data behind it.
  EXPECT_EQ(s.title, std::string(nameWidth, 'x'));
}

TEST_F(DesktopPlayerTest, NoDiscIsNoTrack) {
  removeDisc();
  tick(3);
  const auto s = desktopSnapshot();
  // Tracks count from 1, so 0 is free to mean none.
  EXPECT_EQ(s.trackNumber, 0);
  EXPECT_EQ(s.status, Status::Stopped);
  EXPECT_FALSE(s.canPlay || s.canGoNext);
  run(RemoteCommand::Play);
  EXPECT_EQ(desktopSnapshot().status, Status::Stopped);
}

TEST_F(DesktopPlayerTest, AModalDialogHoldsEveryCommandButRaise) {
  // Starts as the value the test must not find, so a callback that never ran fails the check.
  Status during = Status::Playing;
  bool closed = false;
  // DialogBox doesn't return until the dialog ends, so the commands have to be queued beforehand
  // and run from inside its message loop.
  headless::whenIdle([&] {
    runRemoteCommand(RemoteCommand::Play);
    runRemoteCommand(RemoteCommand::Quit);
    // Delivers whatever Quit may have posted, so that a close would have happened before the
    // window is checked.
    pump();
    during = desktopSnapshot().status;
    closed = !IsWindow(window());
    // Comes last, because it ends the dialog the commands are tested under and lets DialogBox
    // return.
    EndDialog(GetActiveWindow(), IDOK);
  });
  DialogBox(appInstance, "CDABOUT", window(), aboutDialogProc);
  EXPECT_EQ(during, Status::Stopped);
  EXPECT_FALSE(closed);
  ShowWindow(window(), SW_MINIMIZE);
  pump();
  run(RemoteCommand::Raise);
  EXPECT_FALSE(IsIconic(window()));
}

}  // namespace
