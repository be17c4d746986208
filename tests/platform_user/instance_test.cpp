// Single instance: the lock file tells a second start of the program, whose FindWindow and
// ShowWindow reach the running instance's main window through the local socket. The channel
// lives in a private directory, serves only this user and only the requests it knows, and never
// waits on a client.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fixture.h"
#include "platform/unique_fd.h"
#include "user/instance_request.h"

namespace usertest {
namespace {

namespace fs = std::filesystem;
constexpr uid_t nobody = 65534;

// A raw client of the channel, as any local process could be.
platform::UniqueFd connectRaw(const fs::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  platform::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fd.reset();
  return fd;
}

bool send(const platform::UniqueFd& fd, const std::string& text) {
  return ::write(fd.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// True when the server has closed its end: reading gives end of file (or a reset, when it closed
// with bytes unread), not "nothing yet".
bool closedByServer(const platform::UniqueFd& fd) {
  char c;
  ssize_t n = ::recv(fd.get(), &c, 1, MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

// Runs body in a child process as the user nobody; true when it exits with 0.
template <typename Body>
bool runAsNobody(Body body) {
  pid_t child = fork();
  if (child == 0) {
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class InstanceTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    dir = fs::temp_directory_path() / ("vorn-instance-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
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
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::remove_all(fallback, ignored);
    UserTest::TearDown();
  }
  // The running instance with its main window minimised, waiting for requests.
  HWND runMinimised() {
    EXPECT_FALSE(platform::instance::acquire(name));
    HWND main = mainWindow();
    platform::instance::setMainWindow(main);
    ShowWindow(main, SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(main));
    return main;
  }
  fs::path socket() const { return dir / (name + ".sock"); }

  const std::string name = "VornTest" + std::to_string(::getpid());
  // The directory used when XDG_RUNTIME_DIR is not a private one.
  const fs::path fallback = "/tmp/" + name + "-" + std::to_string(::getuid());
  fs::path dir;
  std::string saved;
  bool hadOld = false;
};

TEST_F(InstanceTest, FirstStartFindsNoPreviousInstance) {
  EXPECT_FALSE(platform::instance::acquire(name));
  EXPECT_EQ(FindWindow("Recorder", nullptr), 0);  // no proxy, no window
}

TEST_F(InstanceTest, SecondStartRestoresTheRunningMainWindowThroughTheSocket) {
  HWND main = runMinimised();
  int raisedBefore = headless::hostWindow(main)->raised;

  // A second start, played in another process as it would be.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool previous = platform::instance::acquire(name);
    HWND running = previous ? FindWindow("Recorder", nullptr) : 0;
    BOOL refused = running ? ShowWindow(running, SW_HIDE) : TRUE;  // never sent
    BOOL sent = running ? ShowWindow(running, SW_SHOWNORMAL) : FALSE;
    _exit(previous && running && running != main && !refused && sent ? 0 : 1);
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
  ASSERT_FALSE(platform::instance::acquire(name));
  platform::instance::release();
  EXPECT_FALSE(platform::instance::acquire(name));
}

TEST_F(InstanceTest, NamesCannotLeaveTheRuntimeDirectory) {
  EXPECT_FALSE(platform::instance::acquire("../../etc/x"));
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().parent_path(), dir);
  }
  EXPECT_FALSE(fs::is_empty(dir));
}

TEST_F(InstanceTest, OnlyRestoringRequestsForTheMainWindowAreServed) {
  HWND main = runMinimised();
  HWND other = mainWindow(10, 10, 100, 100);
  ShowWindow(other, SW_SHOWNORMAL);
  for (const char* request : {"show Recorder 0\n", "show Recorder 6\n", "show Recorder 2\n", "hide Recorder 1\n",
                              "show Recorder 1 extra\n", "show Recorder\n", "show Other 1\n", "show Recorder 01x\n",
                              "\n", "show  Recorder 1\n"}) {
    SCOPED_TRACE(request);
    platform::UniqueFd client = connectRaw(socket());
    ASSERT_TRUE(client.valid());
    ASSERT_TRUE(send(client, request));
    headless::pumpUntilIdle();
    EXPECT_TRUE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(other));
    EXPECT_TRUE(closedByServer(client));
  }
  platform::UniqueFd client = connectRaw(socket());
  ASSERT_TRUE(send(client, "show recorder 9\n"));  // class names match without case
  headless::pumpUntilIdle();
  EXPECT_FALSE(IsIconic(main));
}

TEST_F(InstanceTest, ASecondStartPostsOnlyTheMessagesTheProgramAllowed) {
  constexpr UINT kRemote = WM_USER + 7;
  HWND main = runMinimised();
  platform::instance::allowRemoteMessage(kRemote, 2, 4);
  auto remoteSeen = [main] {
    std::vector<WPARAM> seen;
    for (const Received& r : log()) {
      if (r.window == main && r.message == kRemote) seen.push_back(r.wParam);
    }
    return seen;
  };

  // A second start, in another process: PostMessage on the proxy crosses the socket.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool previous = platform::instance::acquire(name);
    HWND running = previous ? FindWindow("Recorder", nullptr) : 0;
    BOOL withPointer = running ? PostMessage(running, kRemote, 3, 1234) : TRUE;  // never sent
    BOOL sent = running ? PostMessage(running, kRemote, 3, 0) : FALSE;
    _exit(previous && running && !withPointer && sent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  headless::pumpUntilIdle();
  EXPECT_EQ(remoteSeen(), std::vector<WPARAM>{3});

  // Raw clients: outside the range, another message, another class or a malformed line.
  for (const char* request : {"post Recorder 1031 1\n", "post Recorder 1031 5\n", "post Recorder 16 2\n",
                              "post Other 1031 2\n", "post Recorder 1031 02\n", "post Recorder 1031 -2\n",
                              "post Recorder 1031\n", "post Recorder 1031 2 0\n", "post Recorder 1031 65538\n"}) {
    SCOPED_TRACE(request);
    platform::UniqueFd client = connectRaw(socket());
    ASSERT_TRUE(client.valid());
    ASSERT_TRUE(send(client, request));
    headless::pumpUntilIdle();
    EXPECT_TRUE(closedByServer(client));
  }
  EXPECT_EQ(remoteSeen(), std::vector<WPARAM>{3});
  EXPECT_TRUE(IsIconic(main)) << "a posted message does not show the window";
  EXPECT_TRUE(IsWindow(main)) << "WM_CLOSE (16) is not allowed";
}

TEST_F(InstanceTest, SilentClientsNeitherHoldTheLoopNorStayForever) {
  HWND main = runMinimised();
  std::vector<platform::UniqueFd> silent;
  for (int i = 0; i < 3; ++i) silent.push_back(connectRaw(socket()));
  headless::pumpUntilIdle();

  // A request that arrives in pieces, with the loop running in between, is still served beside
  // the silent ones: the loop never waited for any of them.
  platform::UniqueFd slow = connectRaw(socket());
  headless::pumpUntilIdle();
  ASSERT_TRUE(send(slow, "show Rec"));
  headless::pumpUntilIdle();
  EXPECT_TRUE(IsIconic(main));
  ASSERT_TRUE(send(slow, "order 1\n"));
  headless::pumpUntilIdle();
  EXPECT_FALSE(IsIconic(main));
  for (const auto& fd : silent) EXPECT_FALSE(closedByServer(fd));

  // Past their deadline the silent ones are dropped.
  headless::advance(2000);
  for (const auto& fd : silent) EXPECT_TRUE(closedByServer(fd));

  // Connections beyond the few kept at once are closed unread.
  silent.clear();
  for (int i = 0; i < 12; ++i) {
    silent.push_back(connectRaw(socket()));
    headless::pumpUntilIdle();
  }
  int closed = 0;
  for (const auto& fd : silent) closed += closedByServer(fd) ? 1 : 0;
  EXPECT_EQ(closed, 4);
}

TEST_F(InstanceTest, AnOverlongRequestIsDropped) {
  HWND main = runMinimised();
  platform::UniqueFd client = connectRaw(socket());
  ASSERT_TRUE(send(client, "show " + std::string(300, 'R')));
  headless::pumpUntilIdle();
  EXPECT_TRUE(closedByServer(client));
  EXPECT_TRUE(IsIconic(main));
}

TEST_F(InstanceTest, AnotherUsersConnectionIsRefused) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  HWND main = runMinimised();
  // Let nobody reach the socket: the peer check, not the directory, must refuse the request.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_exec, fs::perm_options::replace);
  fs::permissions(socket(), fs::perms::all, fs::perm_options::replace);
  std::string path = socket();
  EXPECT_TRUE(runAsNobody([&] {
    platform::UniqueFd client = connectRaw(path);
    return client.valid() && send(client, "show Recorder 1\n");
  }));
  headless::pumpUntilIdle();
  EXPECT_TRUE(IsIconic(main));
}

TEST_F(InstanceTest, WithoutRuntimeDirectoryAPrivateOneIsMadeInTmp) {
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(platform::instance::acquire(name));
  struct stat st;
  ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_TRUE(fs::exists(fallback / (name + ".lock")));
}

TEST_F(InstanceTest, AnotherUsersDirectoryInTmpIsNotUsed) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to plant a directory as another user";
  unsetenv("XDG_RUNTIME_DIR");
  std::string planted = fallback;
  // Another user makes the directory first, open to all, and holds a lock in it.
  EXPECT_TRUE(runAsNobody([&] {
    if (::mkdir(planted.c_str(), 0777) != 0 || ::chmod(planted.c_str(), 0777) != 0) return false;
    int fd = ::open((planted + "/" + name + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
    return fd >= 0 && ::close(fd) == 0;
  }));
  // The victim's start is not stopped and creates nothing there.
  EXPECT_FALSE(platform::instance::acquire(name));
  std::vector<fs::path> inside;
  for (const auto& entry : fs::directory_iterator(fallback)) inside.push_back(entry.path().filename());
  EXPECT_EQ(inside, std::vector<fs::path>{name + ".lock"});
}

TEST_F(InstanceTest, PlantedLinksAreNotFollowed) {
  // The fallback directory is a link to a directory the attacker wants written into.
  unsetenv("XDG_RUNTIME_DIR");
  fs::path target = dir / "target";
  fs::create_directories(target);
  fs::permissions(target, fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(target, fallback);
  EXPECT_FALSE(platform::instance::acquire(name));
  EXPECT_TRUE(fs::is_empty(target));
  fs::remove(fallback);

  // The lock file itself is a link.
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  fs::path victim = dir / "victim";
  fs::create_symlink(victim, dir / (name + ".lock"));
  EXPECT_FALSE(platform::instance::acquire(name));
  EXPECT_FALSE(fs::exists(victim));
}

TEST_F(InstanceTest, RuntimeDirectoryOpenToOthersIsPassedOver) {
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all, fs::perm_options::replace);
  EXPECT_FALSE(platform::instance::acquire(name));
  EXPECT_FALSE(fs::exists(dir / (name + ".lock")));
  EXPECT_TRUE(fs::exists(fallback / (name + ".lock")));
}

TEST(InstanceRequest, ParsesOnlyTheAllowedForms) {
  using platform::instance::parseRequest;
  auto show = parseRequest("show Vorn 1");
  ASSERT_TRUE(show);
  EXPECT_EQ(show->className, "Vorn");
  EXPECT_EQ(show->showCommand, SW_SHOWNORMAL);
  for (const char* line : {"show Vorn 5", "show Vorn 9", "show a-b_c.d 1"}) EXPECT_TRUE(parseRequest(line)) << line;
  for (const char* line : {"", "show", "show Vorn", "show Vorn 0", "show Vorn 3", "show Vorn 6", "show Vorn -1",
                           "show Vorn 1 ", "show Vorn +1", "show  Vorn 1", "show Vorn 0001", "show Vorn 09", "SHOW Vorn 1",
                           "raise Vorn 1", "show Vo\trn 1", "show Vorn 99999999999999999999"}) {
    EXPECT_FALSE(parseRequest(line)) << '"' << line << '"';
  }
  EXPECT_FALSE(parseRequest("show " + std::string(128, 'V') + " 1"));
  EXPECT_TRUE(parseRequest("show " + std::string(127, 'V') + " 1"));
  auto post = parseRequest("post Vorn 1125 3");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->verb, platform::instance::Verb::Post);
  EXPECT_EQ(post->message, 1125u);
  EXPECT_EQ(post->wParam, 3);

  using platform::instance::formatRequest;
  EXPECT_EQ(formatRequest({platform::instance::Verb::Show, "Vorn", SW_SHOWNORMAL}), "show Vorn 1\n");
  EXPECT_FALSE(formatRequest({platform::instance::Verb::Show, "Vorn", SW_HIDE}));
  EXPECT_FALSE(formatRequest({platform::instance::Verb::Show, "two words", SW_SHOWNORMAL}));
}

}  // namespace
}  // namespace usertest
