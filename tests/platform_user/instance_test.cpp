// Single instance: the lock file tells a second start of the program, whose FindWindow and
// ShowWindow reach the running instance's main window through the local socket.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "fixture.h"

namespace usertest {
namespace {

class InstanceTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("vorn-instance-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    saved = old ? old : "";
    hadOld = old != nullptr;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    platform::instance::release();
    if (hadOld) {
      setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(dir);
    UserTest::TearDown();
  }
  std::filesystem::path dir;
  std::string saved;
  bool hadOld = false;
};

TEST_F(InstanceTest, FirstStartFindsNoPreviousInstance) {
  EXPECT_FALSE(platform::instance::acquire("Vorn"));
  EXPECT_EQ(FindWindow("Recorder", nullptr), 0);  // no proxy, no window
}

TEST_F(InstanceTest, SecondStartRestoresTheRunningMainWindowThroughTheSocket) {
  ASSERT_FALSE(platform::instance::acquire("Vorn"));
  HWND main = mainWindow();
  platform::instance::setMainWindow(main);
  ShowWindow(main, SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(main));
  int raisedBefore = headless::hostWindow(main)->raised;

  // A second start, played in another process as it would be.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool previous = platform::instance::acquire("Vorn");
    HWND running = previous ? FindWindow("Recorder", nullptr) : 0;
    BOOL sent = running ? ShowWindow(running, SW_SHOWNORMAL) : FALSE;
    _exit(previous && running && running != main && sent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  headless::pumpUntilIdle();  // the running instance serves the request between messages
  EXPECT_FALSE(IsIconic(main));
  EXPECT_FALSE(headless::hostWindow(main)->minimized);
  EXPECT_GT(headless::hostWindow(main)->raised, raisedBefore);
}

TEST_F(InstanceTest, AfterReleaseTheNextStartIsFirstAgain) {
  ASSERT_FALSE(platform::instance::acquire("Vorn"));
  platform::instance::release();
  EXPECT_FALSE(platform::instance::acquire("Vorn"));
}

TEST_F(InstanceTest, NamesCannotLeaveTheRuntimeDirectory) {
  EXPECT_FALSE(platform::instance::acquire("../../etc/x"));
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().parent_path(), dir);
  }
  EXPECT_FALSE(std::filesystem::is_empty(dir));
}

}  // namespace
}  // namespace usertest
