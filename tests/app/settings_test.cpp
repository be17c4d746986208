/*
 * Checks how the settings get from vorn.ini into the program's globals and back, without starting
 * the main window. The fixture points the configuration folder at a temporary directory and resets
 * the globals, which the tests share within one process. Reading tests write an ini text, call
 * readAll() and compare the globals. Writing tests set the globals or a ConfigChoice, call one of
 * the two write functions and compare the whole file, so the order of keys and the CR LF line ends
 * count too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/globals.h"
#include "app/settings.h"
#include "database/store.h"
#include "platform/kernel.h"
#include "support/temp_dir.h"
#include "transport/cd_device.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument replaces a value that is already set, so that the tests don't touch the
    // user's own settings. It has to be in place before anything reads or writes the file.
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    platform::setProgramName(appShortName);
    std::filesystem::create_directories(home.path() + "/vorn");
    resetSettingsToDefaults();
    // Cleared separately, so that a path read by an earlier test can't show up as the default.
    dataPath[0] = '\0';
  }

  void writeIni(const std::string& body) { writeFile(iniPath(), "[config]\r\n" + body); }
  std::string iniPath() const { return home.path() + "/vorn/vorn.ini"; }

  void readAll() {
    readDataFileSetting();
    readSettings();
  }

  TempDir home;
};

TEST_F(SettingsTest, NoFileGivesEveryDefault) {
  readAll();
  EXPECT_EQ(xpos, 0);
  EXPECT_EQ(ypos, 0);
  EXPECT_EQ(winstate, 0);
  EXPECT_EQ(ontop, 0);
  EXPECT_EQ(timeMode, 0);
  EXPECT_EQ(title, 0);
  EXPECT_EQ(sound, 0);
  EXPECT_EQ(beep, 1);
  EXPECT_EQ(listheight, 7);
  EXPECT_EQ(timerval, 500);
  EXPECT_STREQ(deviceName, "cdaudio");
  EXPECT_EQ(initpause, 0);
  EXPECT_EQ(upexpand, 0);
  EXPECT_EQ(autoplay, 0);
  EXPECT_STREQ(dataPath, "");
  EXPECT_FALSE(std::filesystem::exists(iniPath())) << "reading never creates the file";
}

struct NumberCase {
  const char* text;
  int expected;
};

class ListHeightParsing : public SettingsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ListHeightParsing, ReadsLikePercentD) {
  writeIni(std::string("listheight=") + GetParam().text + "\r\n");
  readAll();
  EXPECT_EQ(listheight, GetParam().expected);
}

// Reading stops at the first character that isn't part of the number, so 12px gives 12. Text
// without a leading number gives the default 7, and values beyond 16 bits end at the nearest
// limit: 99999 becomes 32767.
INSTANTIATE_TEST_SUITE_P(Texts, ListHeightParsing,
                         ::testing::Values(NumberCase{"12", 12}, NumberCase{"12px", 12}, NumberCase{"abc", 7},
                                           NumberCase{"", 7}, NumberCase{"-5", -5}, NumberCase{"+3", 3},
                                           NumberCase{"0", 0}, NumberCase{"99999", 32767},
                                           NumberCase{"-99999", -32768}, NumberCase{"x12", 7}));

// Each value differs from its default, so a key that is ignored shows up as a failure.
TEST_F(SettingsTest, EveryKeyReachesItsGlobal) {
  writeIni(
      "xpos=-20\r\nypos=300\r\nwinstate=1\r\nontop=1\r\ntime=1\r\ntitle=2\r\nsound=3\r\nbeep=0\r\n"
      "listheight=10\r\ntimerval=250\r\ndevice=cdaudio2\r\ninitpause=3\r\nupexpand=1\r\nautoplay=1\r\n"
      "datafile=/srv/discs/\r\n");
  readAll();
  EXPECT_EQ(xpos, -20);
  EXPECT_EQ(ypos, 300);
  EXPECT_EQ(winstate, 1);
  EXPECT_EQ(ontop, 1);
  EXPECT_EQ(timeMode, 1);
  EXPECT_EQ(title, 2);
  EXPECT_EQ(sound, 3);
  EXPECT_EQ(beep, 0);
  EXPECT_EQ(listheight, 10);
  EXPECT_EQ(timerval, 250);
  EXPECT_STREQ(deviceName, "cdaudio2");
  EXPECT_EQ(initpause, 3);
  EXPECT_EQ(upexpand, 1);
  EXPECT_EQ(autoplay, 1);
  EXPECT_STREQ(dataPath, "/srv/discs/");
}

TEST_F(SettingsTest, TimerIntervalIsUnsignedSixteenBits) {
  // 60000 lies above the signed limit of 32767 that applies to listheight, and must come through
  // uncut.
  writeIni("timerval=60000\r\n");
  readAll();
  EXPECT_EQ(timerval, 60000);
}

TEST_F(SettingsTest, LongDeviceNameIsCutAndNeverOverrunsItsBuffer) {
  writeIni("device=averyverylongdevicename\r\n");
  readAll();
  // Nine characters and the terminator at index 9 fill the space the name may use.
  EXPECT_STREQ(deviceName, "averyvery");
  EXPECT_EQ(deviceName[9], '\0');
}

TEST_F(SettingsTest, DataFileIsReadWithoutCheckingItsSeparatorAndCutAt128) {
  // The path has 201 characters; the slash and the first 127 letters remain.
  std::string longPath = "/" + std::string(200, 'd');
  writeIni("datafile=" + longPath + "\r\n");
  readAll();
  EXPECT_EQ(std::string(dataPath), longPath.substr(0, 128));
  writeIni("datafile=/no/separator\r\n");
  readAll();
  EXPECT_STREQ(dataPath, "/no/separator");
}

TEST_F(SettingsTest, CloseWhileMinimizedKeepsTheOldPosition) {
  writeIni("xpos=11\r\nypos=22\r\n");
  readAll();
  winstate = 1;
  // Any nonzero value is written as 1, as the expected text shows.
  ontop = 5;
  xpos = 100;
  ypos = 200;
  // The position in the globals, 100 and 200, isn't written. Existing keys keep their place and
  // the new ones are added after them.
  writeSettingsOnClose(WindowShown::Minimized, 20);
  EXPECT_EQ(readFile(iniPath()), "[config]\r\nxpos=11\r\nypos=22\r\nwinstate=1\r\nontop=1\r\n");
}

TEST_F(SettingsTest, ClosePositionDependsOnTheMode) {
  struct Case {
    std::int16_t mode;
    const char* expectedYpos;
  };
  // The second argument is the caption height. Compact mode writes ypos as it is, expanded mode
  // writes 50 + 20 - 1 = 69.
  for (Case c : {Case{1, "ypos=50"}, Case{0, "ypos=69"}}) {
    // Starts without a file, since keys that already exist would keep their old order.
    std::filesystem::remove(iniPath());
    winstate = c.mode;
    ontop = 0;
    xpos = -3;
    ypos = 50;
    writeSettingsOnClose(WindowShown::Normal, 20);
    std::string expected = std::string("[config]\r\nwinstate=") + (c.mode ? "1" : "0") + "\r\nontop=0\r\nxpos=-3\r\n" +
                           c.expectedYpos + "\r\n";
    EXPECT_EQ(readFile(iniPath()), expected) << "winstate " << c.mode;
  }
}

TEST_F(SettingsTest, ConfigurationWritesItsKeysInOrderAndSkipsUnchangedOnes) {
  // The list height and the data file aren't set in the first round, so their keys are left out;
  // the second round sets both, and they come first and last.
  ConfigChoice choice;
  choice.sound = -1;
  choice.time = 1;
  choice.title = 2;
  choice.beep = 0;
  choice.upexpand = 1;
  choice.autoplay = 1;
  writeConfigSettings(choice);
  EXPECT_EQ(readFile(iniPath()),
            "[config]\r\nsound=-1\r\ntime=1\r\ntitle=2\r\nbeep=0\r\nupexpand=1\r\nautoplay=1\r\n");

  std::filesystem::remove(iniPath());
  choice.listHeightText = "10";
  choice.dataFile = "/srv/discs/";
  writeConfigSettings(choice);
  EXPECT_EQ(readFile(iniPath()),
            "[config]\r\nlistheight=10\r\nsound=-1\r\ntime=1\r\ntitle=2\r\nbeep=0\r\nupexpand=1\r\nautoplay=1\r\n"
            "datafile=/srv/discs/\r\n");
}

}  // namespace
