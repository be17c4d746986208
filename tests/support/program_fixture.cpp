/*
 * Runs the whole program inside a test by pointing its environment, settings, drive and window
 * system at a temporary directory. SetUp prepares that world and start() launches the program in
 * it; the input helpers then send messages or move the virtual clock and, as a rule, pump until
 * idle so that a test sees settled state. The query helpers read the live main window, its menu
 * and the settings file. The program keeps its state in globals such as mainWindow and player, so
 * these are reset both before and after each test.
 */
#include "support/program_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/globals.h"
#include "app/layout.h"
#include "app/settings.h"
#include "app/startup.h"
#include "database/records.h"
#include "database/store.h"
#include "media/testing.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "resources/resources.h"
#include "transport/cd_device.h"
#include "transport/player_state.h"

namespace fs = std::filesystem;

namespace {

// Globals outlive a single test in the same process, so anything left here would leak into the
// next one.
void resetProgramGlobals() {
  resetShellGlobals();
  player = PlayerState{};
  std::memset(&currentDisc, 0, sizeof currentDisc);
  std::memset(&editDisc, 0, sizeof editDisc);
  std::memset(&recordHeader, 0, sizeof recordHeader);
  discCount = 0;
  dataPath[0] = '\0';
  deviceId = 0;
  refreshMenuAvailability = nullptr;
}

// A test may start the program twice, and copy_file would throw on the existing target without
// overwrite_existing.
void copyBeside(const std::string& name, const std::string& directory) {
  fs::copy_file(fs::path(VORN_BIN_DIR) / name, fs::path(directory) / name, fs::copy_options::overwrite_existing);
}

}  // namespace

void ProgramTest::SetUp() {
  // An empty path means mkdtemp failed; going on would turn file("data") into "/data", outside any
  // temporary directory.
  ASSERT_FALSE(home_.path().empty());
  setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
  setenv("XDG_DATA_HOME", home_.file("data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home_.path().c_str(), 1);
  platform::setProgramName(appShortName);
  // writeFile does not create directories, so this one must exist before system.ini is written
  // below.
  fs::create_directories(home_.file("vorn"));
  programDir_ = home_.file("bin");
  fs::create_directories(programDir_);
  platform::setModuleFileName(programDir_ + "/vorn");
  // Maps the cdaudio device to the virtual drive, which takes its disc from discFile().
  writeFile(home_.file("vorn/system.ini"), "[mci]\ncdaudio=virtual:" + discFile() + "\n");

  platform::user::shutdown();
  headless::start();
  platform::media::testing::reset();
  // Clearing comes before registering, so the program's resources are registered into an empty
  // set.
  platform::resources::clear();
  registerResources();
  resetProgramGlobals();
}

void ProgramTest::TearDown() {
  // A test may already have closed the window. The close has to be handled while the window system
  // still runs, hence before the shutdown.
  if (mainWindow != 0 && IsWindow(mainWindow)) {
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    headless::pumpUntilIdle();
  }
  platform::user::shutdown();
  platform::media::testing::reset();
  // Gives back the instance lock that start() may have acquired, so the next test is not taken for
  // a second instance.
  platform::instance::release();
  platform::setModuleFileName("");
  resetProgramGlobals();
  headless::resetRecords();
}

void ProgramTest::setting(const std::string& key, const std::string& value) {
  WritePrivateProfileString("config", key.c_str(), value.c_str(), "vorn.ini");
}

void ProgramTest::insertDisc(const std::string& description) {
  // The file is written first, so a drive opened later finds the same disc as one that is already
  // open.
  writeFile(discFile(), description);
  platform::media::testing::insertDisc(description);
}

void ProgramTest::removeDisc() {
  fs::remove(discFile());
  platform::media::testing::removeDisc();
}

void ProgramTest::setDoor(bool open) { platform::media::testing::setDoor(open); }

bool ProgramTest::start(int showCommand) {
  if (copyDigitFont_) copyBeside("cdfont.fon", programDir_);
  copyBeside("vorn.hlp", programDir_);
  // A successful acquire means another instance holds the lock, and startUp then sees a nonzero
  // previous instance.
  const HINSTANCE previous = platform::instance::acquire(appName) ? 1 : 0;
  int exitCode = 0;
  started_ = startUp(1, previous, showCommand, exitCode);
  headless::pumpUntilIdle();
  return started_;
}

// With a timerval of 500, tick(2) advances the clock by 1000 ms.
void ProgramTest::tick(int n) { headless::advance(static_cast<std::uint32_t>(timerval) * n); }
void ProgramTest::advanceMs(std::uint32_t ms) { headless::advance(ms); }
void ProgramTest::pump() { headless::pumpUntilIdle(); }

void ProgramTest::press(unsigned virtualKey, int modifiers) {
  headless::key(virtualKey, modifiers);
  headless::pumpUntilIdle();
}

void ProgramTest::clickControl(int id) {
  // The click is relative to the control itself, so only the size matters: a 28 by 28 button is
  // hit at (14, 14).
  RECT r = childRect(id);
  headless::click(control(id), (r.right - r.left) / 2, (r.bottom - r.top) / 2);
  headless::pumpUntilIdle();
}

void ProgramTest::command(int id) {
  // Posted rather than sent, so it passes through the message loop. The lParam is 0x10000, not a
  // control's handle as with a real click.
  PostMessage(mainWindow, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, 1));
  headless::pumpUntilIdle();
}

bool ProgramTest::closeProgram() {
  // Comparing counts keeps a quit posted earlier in the test from passing for this one.
  const int quitsBefore = headless::quits();
  SendMessage(mainWindow, WM_CLOSE, 0, 0);
  headless::pumpUntilIdle();
  return headless::quits() > quitsBefore;
}

HWND ProgramTest::window() const { return mainWindow; }
HWND ProgramTest::control(int id) const { return GetDlgItem(mainWindow, id); }

std::string ProgramTest::windowTitle() const {
  char text[256] = {};
  GetWindowText(mainWindow, text, sizeof text);
  return text;
}

std::string ProgramTest::controlText(int id) const {
  char text[256] = {};
  GetWindowText(control(id), text, sizeof text);
  return text;
}

RECT ProgramTest::windowRect() const {
  RECT r{};
  GetWindowRect(mainWindow, &r);
  return r;
}

RECT ProgramTest::childRect(int id) const {
  RECT r{};
  HWND child = control(id);
  // A missing control yields an empty rectangle at the origin.
  if (child == 0) return r;
  GetWindowRect(child, &r);
  // GetWindowRect answers in screen coordinates: with the client origin at (100, 50), a child at
  // (110, 80) comes out at (10, 30).
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(0, mainWindow, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

COLORREF ProgramTest::pixel(int x, int y) const { return headless::pixel(mainWindow, x, y); }

unsigned ProgramTest::menuState(int id) const {
  // GetMenuState gives the same value for an unknown item, so the two cases look alike.
  if (mainMenu == 0) return ~0u;
  return GetMenuState(mainMenu, static_cast<UINT>(id), MF_BYCOMMAND);
}

std::string ProgramTest::settingsText() const { return readFile(home_.file("vorn/vorn.ini")); }

std::string ProgramTest::savedSetting(const std::string& key) const {
  char value[128] = {};
  // An absent key and an empty value both come back as "".
  GetPrivateProfileString("config", key.c_str(), "", value, sizeof value, "vorn.ini");
  return value;
}
