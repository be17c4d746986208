#pragma once
// The whole program in the headless host: each test gets its own settings, runtime and program
// directories, a virtual drive whose disc is a text file, the virtual clock, and the real start-up,
// window procedures and timer.
//
//   class MyTest : public ProgramTest {};
//   TEST_F(MyTest, PlaysTheFirstTrack) {
//     insertDisc("track 4:00\ntrack 3:00\n");   // before or after start
//     setting("autoplay", "1");                  // vorn.ini, before start
//     start();                                   // startUp() and the first pump
//     tick(2);                                   // two polling intervals pass
//     press(VK_F1, headless::Shift);
//     EXPECT_EQ(windowTitle(), "Vorn - Track 1");
//   }
//
// The program's directory (GetModuleFileName) is a temporary folder holding cdfont.fon and
// vorn.hlp, as an installed program's is; the database files are created in the data directory,
// $XDG_DATA_HOME/vorn/. TearDown closes the main window if it is
// still open and resets the window system, the media platform and the program's globals.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/headless/headless.h"
#include "platform/types.h"
#include "support/temp_dir.h"

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // ---- Before start()
  // key=value in section [config] of vorn.ini.
  void setting(const std::string& key, const std::string& value);
  // Leaves cdfont.fon out of the program's directory.
  void withoutDigitFont() { copyDigitFont_ = false; }

  // ---- The disc: the virtual drive's text file (format in platform/media). insertDisc writes the
  // file and, once the drive has been opened, puts the disc in at once; removeDisc empties the drive.
  void insertDisc(const std::string& description);
  void removeDisc();
  void setDoor(bool open);

  // ---- Running
  // Start-up as the entry point does it (previous instance: the lock of $XDG_RUNTIME_DIR), then
  // pumps until idle. Returns startUp's result.
  bool start(int showCommand = 1 /* SW_SHOWNORMAL */);
  // n polling intervals (timerval ms each) pass on the virtual clock, timers and messages in order.
  void tick(int n = 1);
  void advanceMs(std::uint32_t ms);
  void pump();
  // A key with modifiers (headless::Shift, Control, Alt), delivered.
  void press(unsigned virtualKey, int modifiers = 0);
  // A left click in the middle of the main window's child with that control number, delivered.
  void clickControl(int id);
  // WM_COMMAND as a menu choice or shortcut would send it, delivered.
  void command(int id);
  // WM_CLOSE to the main window; true when the program's loop would now end (quit posted).
  bool closeProgram();

  // ---- Looking
  HWND window() const;
  HWND control(int id) const;
  std::string windowTitle() const;
  std::string controlText(int id) const;
  RECT windowRect() const;  // outer rectangle, screen coordinates
  RECT childRect(int id) const;  // in the main window's client coordinates
  COLORREF pixel(int x, int y) const;  // client coordinates of the main window
  // Menu item state of command id in the loaded menu (MF_GRAYED, MF_CHECKED...), ~0u without one.
  unsigned menuState(int id) const;
  // The settings file's text, and one key of section [config] ("" when absent).
  std::string settingsText() const;
  std::string savedSetting(const std::string& key) const;
  const std::string& programDirectory() const { return programDir_; }
  // Where the database goes when `datafile` is empty, without a final "/".
  std::string dataDirectory() const { return home_.file("data/vorn"); }
  std::string discFile() const { return home_.file("disc.txt"); }

 private:
  TempDir home_;
  std::string programDir_;
  bool copyDigitFont_ = true;
  bool started_ = false;
};
