/*
 * Exercises the private-profile calls by reading and writing INI text in real files under a
 * temporary directory. The fixture points XDG_CONFIG_HOME at that directory, so full paths and
 * bare names both end up inside it. Read tests lay a file down first and check the value handed
 * back, while write tests compare the resulting file byte for byte, which shows line ends and
 * neighbouring lines that a read of one key would miss.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/kernel.h"
#include "support/temp_dir.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // The last argument makes setenv replace a value that is already set, so bare names can't
  // resolve to the settings of whoever runs the tests.
  void SetUp() override { setenv("XDG_CONFIG_HOME", home.path().c_str(), 1); }

  // Holds 127 characters and the terminator; tests about lengths and cutting call the function
  // directly with a buffer of their own.
  std::string get(const char* section, const char* key, const char* fallback = "") {
    char buffer[128];
    GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, path.c_str());
    return buffer;
  }

  TempDir home;
  // Initialised from home, so it has to stay declared after it: members are built in declaration
  // order.
  std::string path = home.file("test.ini");
};

// The blanks around the equals sign and at the end of the line are not part of the value:
// "ListHeight = 12 " reads as "12".
TEST_F(ProfileTest, SectionsAndKeysMatchWithoutRegardToCase) {
  writeFile(path, "[Config]\r\nListHeight = 12 \r\n");
  EXPECT_EQ(get("config", "listheight"), "12");
  EXPECT_EQ(get("CONFIG", "LISTHEIGHT"), "12");
  EXPECT_EQ(get("other", "listheight", "7"), "7");
}

// The return value counts the characters copied without the terminator, so the default "cdaudio"
// gives 7.
TEST_F(ProfileTest, AbsentOrEmptyKeyGivesTheDefaultAndItsLength) {
  writeFile(path, "[config]\nempty=\n");
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileString("config", "empty", "", buffer, sizeof buffer, path.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileString("config", "missing", "cdaudio", buffer, sizeof buffer, path.c_str()), 7);
  EXPECT_STREQ(buffer, "cdaudio");
}

// Ten bytes hold nine characters and the terminator. The result is the 9 that were copied, not the
// full length of the stored value.
TEST_F(ProfileTest, ValueIsCutToTheBuffer) {
  writeFile(path, "[config]\ndevice=averyveryverylongname\n");
  char buffer[10];
  EXPECT_EQ(GetPrivateProfileString("config", "device", "", buffer, sizeof buffer, path.c_str()), 9);
  EXPECT_STREQ(buffer, "averyvery");
}

TEST_F(ProfileTest, FirstWriteCreatesFileAndSection) {
  ASSERT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(WritePrivateProfileString("config", "winstate", "1", path.c_str()));
  EXPECT_EQ(readFile(path), "[config]\r\nwinstate=1\r\n");
}

// A replaced line takes the caller's spelling (xpos becomes XPOS) while the section header keeps
// its own. A new key goes after the last key of its section, before the blank line that sets off
// the next one, and a new section is appended after a blank line of its own.
TEST_F(ProfileTest, WritesKeepEveryOtherLine) {
  const std::string before =
      "; written by hand\r\n[display]\r\nscale=2\r\n\r\n[Config]\r\n; keep me\r\nxpos=5\r\nypos=6\r\n\r\n[other]\r\nk=v\r\n";
  writeFile(path, before);
  WritePrivateProfileString("config", "XPOS", "40", path.c_str());
  WritePrivateProfileString("config", "ontop", "1", path.c_str());
  WritePrivateProfileString("new", "key", "value", path.c_str());
  EXPECT_EQ(readFile(path),
            "; written by hand\r\n[display]\r\nscale=2\r\n\r\n[Config]\r\n; keep me\r\nXPOS=40\r\nypos=6\r\nontop=1\r\n"
            "\r\n[other]\r\nk=v\r\n\r\n[new]\r\nkey=value\r\n");
}

// The file goes in with bare LF and comes out with CRLF, so a write normalises the lines it keeps
// as well. Removing section b takes its header along with its keys.
TEST_F(ProfileTest, NullValueRemovesKeyAndNullKeyRemovesSection) {
  writeFile(path, "[a]\nx=1\ny=2\n[b]\nz=3\n");
  WritePrivateProfileString("a", "x", nullptr, path.c_str());
  WritePrivateProfileString("b", nullptr, nullptr, path.c_str());
  EXPECT_EQ(readFile(path), "[a]\r\ny=2\r\n");
}

// A temporary file left beside the INI file would raise the count to 2.
TEST_F(ProfileTest, ReplacementLeavesNoTemporaryFileBehind) {
  WritePrivateProfileString("config", "a", "1", path.c_str());
  WritePrivateProfileString("config", "b", "2", path.c_str());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

// The parent of x.ini is a regular file, so no directory can be made there, whatever rights the
// test runs with.
TEST_F(ProfileTest, FailedWriteIntoAMissingPlaceReportsFailure) {
  writeFile(home.file("blocker"), "a file where a directory should be");
  EXPECT_FALSE(WritePrivateProfileString("config", "xpos", "2", home.file("blocker/x.ini").c_str()));
}

// In the folder the program named itself after.
TEST_F(ProfileTest, BareNamesLiveInTheSettingsDirectory) {
  platform::setProgramName("player");
  EXPECT_EQ(platform::profilePath("player.ini"), home.path() + "/player/player.ini");
  WritePrivateProfileString("config", "beep", "0", "player.ini");
  EXPECT_TRUE(std::filesystem::exists(home.path() + "/player/player.ini"));
  char buffer[8];
  GetPrivateProfileString("config", "beep", "1", buffer, sizeof buffer, "player.ini");
  EXPECT_STREQ(buffer, "0");

  // HOME is changed for the whole process, so it is saved here and put back at the end; getenv may
  // return null, which a std::string can't be built from.
  std::string realHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.path().c_str(), 1);
  EXPECT_EQ(platform::settingsDirectory(), home.path() + "/.config/player");
  setenv("HOME", realHome.c_str(), 1);
}

// Digits are read up to the first other character, so "2x" gives 2; "abc" has no leading digits
// and gives the default, as an absent key does.
TEST_F(ProfileTest, ProfileIntReadsLeadingNumberOrDefault) {
  writeFile(path, "[display]\nscale=2x\nbad=abc\n");
  EXPECT_EQ(GetPrivateProfileInt("display", "scale", 1, path.c_str()), 2u);
  EXPECT_EQ(GetPrivateProfileInt("display", "bad", 1, path.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileInt("display", "none", 3, path.c_str()), 3u);
}

// Written as it stands, the first value would add a second xpos line to the section. A CR or LF in
// the value, the key or the section name makes the call fail as a whole, and the file stays as it
// was.
TEST_F(ProfileTest, ALineBreakCannotWriteKeysOfItsOwn) {
  writeFile(path, "[config]\r\nxpos=40\r\n");
  for (const char* value : {"/music/\r\nxpos=-32768", "a\nlistheight=32767", "b\r"}) {
    EXPECT_FALSE(WritePrivateProfileString("config", "datafile", value, path.c_str())) << value;
    EXPECT_FALSE(WritePrivateProfileString("config", "da\nta", "x", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("con]\n[fig", "x", "1", path.c_str()));
  }
  EXPECT_EQ(readFile(path), "[config]\r\nxpos=40\r\n");
}

}  // namespace
