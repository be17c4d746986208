// Where the database files are looked for, and what opening them creates or refuses.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "database/store.h"
#include "platform/kernel.h"
#include "store_fixture.h"

namespace {

class PathsTest : public StoreTest {
 protected:
  // The module file name and XDG_DATA_HOME belong to the whole process, so values left here would
  // steer where later tests look for their database.
  void TearDown() override {
    platform::setModuleFileName("");
    // An empty savedXdg stands for "not set", so a variable that was set but empty comes back
    // unset.
    if (savedXdg.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    StoreTest::TearDown();
  }
  void SetUp() override {
    StoreTest::SetUp();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    savedXdg = xdg ? xdg : "";
  }
  std::string savedXdg;
};

// A directory path of exactly length characters (ending with "/") below dir.
std::string directoryOfLength(const std::string& base, std::size_t length) {
  // The padding is one path component, so a single mkdir can create the directory. With a
  // 19-character base and length 100, d grows from 20 to 99 characters and the final "/" makes
  // 100. A base longer than length - 2 gives a longer result, which is why the size is checked by
  // the caller below.
  std::string d = base + "/";
  while (d.size() + 1 < length) d += 'd';
  return d + "/";
}

TEST_F(PathsTest, NameIsAppendedOnlyWhenItIsSureToFit) {
  struct Case {
    std::size_t length;
    bool fits;
  };
  // 114 and 115 sit on either side of the limit. At 115 the 8 characters of vorn.idx would make
  // only 123, the same as a fitting name could reach elsewhere, yet it is refused: the limit does
  // not follow the length of the name passed. At 128 the directory itself is cut to 127 characters
  // before the "?".
  for (Case c : {Case{100, true}, Case{114, true}, Case{115, false}, Case{128, false}}) {
    std::string d = directoryOfLength(dir, c.length);
    ASSERT_EQ(d.size(), c.length);
    std::snprintf(dataPath, sizeof dataPath, "%s", d.c_str());
    char target[pathBufferSize];
    makeDataPath(target, "vorn.idx", PathBase::DataDirectory);
    EXPECT_EQ(std::string(target), c.fits ? d + "vorn.idx" : d.substr(0, 127) + "?") << c.length;
  }
}

TEST_F(PathsTest, EmptyDataPathTakesTheProgramDirectoryOnlyWhenItHoldsAnIndex) {
  std::string bin = path("bin");
  ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
  platform::setModuleFileName(bin + "/vorn");
  // Zero bytes are enough: the presence of vorn.idx decides, even though the path asked for below
  // is that of vorn.dat.
  writeBytes(bin + "/vorn.idx", {});
  dataPath[0] = '\0';
  char target[pathBufferSize];
  makeDataPath(target, "vorn.dat", PathBase::DataDirectory);
  EXPECT_EQ(std::string(target), bin + "/vorn.dat");
  EXPECT_EQ(std::string(dataPath), bin + "/");
}

TEST_F(PathsTest, EmptyDataPathOtherwiseTakesTheUserDataDirectory) {
  // A writable program directory without an index, and one that can't even be read.
  for (const char* program : {"bin", "missing/bin"}) {
    SCOPED_TRACE(program);
    std::filesystem::create_directories(path("bin"));
    platform::setModuleFileName(path(program) + "/vorn");
    // The second pass must not find the directory of the first, or the stat below would prove
    // nothing.
    std::filesystem::remove_all(path("xdg"));
    setenv("XDG_DATA_HOME", path("xdg").c_str(), 1);
    dataPath[0] = '\0';
    char target[pathBufferSize];
    makeDataPath(target, "vorn.idx", PathBase::DataDirectory);
    EXPECT_EQ(std::string(dataPath), path("xdg/vorn/"));
    EXPECT_EQ(std::string(target), path("xdg/vorn/vorn.idx"));
    struct stat st;
    // The database is not open yet, so it is makeDataPath that has to create both xdg and vorn.
    ASSERT_EQ(::stat(path("xdg/vorn").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ASSERT_TRUE(openDatabase());
    closeDatabase();
    EXPECT_EQ(fileSize(path("xdg/vorn/vorn.idx")), 0);
    EXPECT_TRUE(std::filesystem::is_empty(path("bin"))) << "nothing is created beside the program";
  }
}

TEST_F(PathsTest, ProgramDirectoryPathsLeaveDataPathAlone) {
  platform::setModuleFileName("/opt/vorn/bin/vorn");
  char target[pathBufferSize];
  makeDataPath(target, "vorn.hlp", PathBase::ProgramDirectory);
  EXPECT_EQ(std::string(target), "/opt/vorn/bin/vorn.hlp");
  EXPECT_EQ(std::string(dataPath), dir + "/");
}

TEST_F(PathsTest, NewDatabaseIsTwoEmptyFiles) {
  ASSERT_TRUE(openDatabase());
  // The count is read while the files are open; an index of zero bytes, without even a count
  // field, has to read as 0.
  readDiscCount();
  closeDatabase();
  EXPECT_EQ(discCount, 0u);
  EXPECT_EQ(fileSize(path("vorn.idx")), 0);
  EXPECT_EQ(fileSize(path("vorn.dat")), 0);
  EXPECT_TRUE(shownTexts().empty());
}

TEST_F(PathsTest, DirectoryTooLongToHoldANameCannotCreateTheIndex) {
  std::string d = directoryOfLength(dir, 115);
  ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
  std::snprintf(dataPath, sizeof dataPath, "%s", d.c_str());
  EXPECT_FALSE(openDatabase());
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Unable to create index file"});
  // "?" is a legal file name on Linux, so an empty directory also shows that the marked path was
  // not used to create a file.
  EXPECT_TRUE(std::filesystem::is_empty(d));
}

TEST_F(PathsTest, IndexWithoutDataFileIsRefusedAndNothingIsCreated) {
  writeBytes(path("vorn.idx"), {});
  EXPECT_FALSE(openDatabase());
  EXPECT_EQ(shownTexts(), std::vector<std::string>{"Unable to open data file"});
  EXPECT_FALSE(fileExists(path("vorn.dat")));
  // The index was there to be opened, so both handles being null shows that a refused open leaves
  // neither file held.
  EXPECT_EQ(indexFile, nullptr);
  EXPECT_EQ(dataFile, nullptr);
}

TEST_F(PathsTest, DataFileWithoutIndexIsKeptAside) {
  writeBytes(path("vorn.dat"), std::vector<char>(133, 'x'));
  ASSERT_TRUE(openDatabase());
  closeDatabase();
  EXPECT_EQ(fileSize(path("vorn.idx")), 0);
  EXPECT_EQ(fileSize(path("vorn.dat")), 0);
  EXPECT_EQ(fileSize(path("vorn.dat.bak")), 133);
}

TEST_F(PathsTest, OperationsEndQuietlyWhenTheFilesCannotBeOpened) {
  writeBytes(path("vorn.idx"), {});  // and no data file
  // A made-up count and a filled editDisc, so that the checks below can tell a value that was kept
  // from one that was cleared.
  discCount = 3;
  editDisc = makeDisc(7, 2);
  EXPECT_FALSE(saveEditDisc());
  EXPECT_EQ(editDisc.inDatabase, 0);
  loadDiscAt(0);
  EXPECT_EQ(editDisc.discKey, 0u);
  EXPECT_EQ(editDisc.trackCount, 0);
  EXPECT_EQ(findDiscPosition(7), -1);
  deleteDiscAt(0);
  EXPECT_EQ(discCount, 3u);
  // One message for each of the four calls: save, load, find and delete.
  EXPECT_EQ(shownTexts(), std::vector<std::string>(4, "Unable to open data file"));
  EXPECT_EQ(fileSize(path("vorn.idx")), 0);
  EXPECT_FALSE(fileExists(path("vorn.~dx")));
}

}  // namespace
