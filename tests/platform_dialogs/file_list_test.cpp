// Filters, matching, listings and paths of the file dialogs.
#include <gtest/gtest.h>

#include <fstream>

#include "file_list.h"
#include "support/temp_dir.h"

namespace cd = platform::commdlg;

namespace {

TEST(FileFilters, ParsesPairsAndStopsAtTheEmptyString) {
  const char block[] = "CSV Files(*.csv)\0*.csv\0Vorn Files(*.vrn)\0*.vrn;*.txt\0\0";
  auto filters = cd::parseFilters(block);
  // The block holds four strings, which make two pairs. The empty string after the last pattern
  // ends the scan.
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "CSV Files(*.csv)");
  EXPECT_EQ(filters[1].patterns, "*.vrn;*.txt");
  // A description without its pattern is dropped.
  const char dangling[] = "Text\0*.txt\0Broken\0\0";
  // The pair counted is "Text" with "*.txt". "Broken" is followed by the empty string that ends
  // the block, so it has no pattern.
  EXPECT_EQ(cd::parseFilters(dangling).size(), 1u);
  EXPECT_TRUE(cd::parseFilters(nullptr).empty());
}

TEST(FileFilters, Wildcards) {
  struct Case {
    const char* name;
    const char* patterns;
    bool match;
  };
  // Rules covered: case is ignored, patterns are separated by semicolons with optional blanks
  // around them, "?" stands for exactly one character, "*" may stand for none ("abc" matches
  // "a*b*c"), "*.*" also takes names without a dot, and an empty pattern list matches nothing.
  const Case cases[] = {
      {"disc.vrn", "*.vrn", true},       {"DISC.VRN", "*.vrn", true},   {"disc.vrn.bak", "*.vrn", false},
      {"README", "*.*", true},           {"a.txt", "*.csv;*.txt", true}, {"a.txt", "*.csv ; *.txt", true},
      {"ab.txt", "?.txt", false},        {"a.txt", "?.txt", true},      {"abc", "a*b*c", true},
      {"abxc", "a*b*c", true},           {"abx", "a*b*c", false},       {"x", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(cd::matchesAny(c.name, c.patterns), c.match) << c.name << " " << c.patterns;
}

TEST(FileFilters, ListingFiltersSortsAndHidesDotFiles) {
  TempDir dir;
  // ".hidden.vrn" matches the pattern and is still left out, so the dot rule applies on top of the
  // filter. "sub" matches no pattern and is still listed, so the filter applies to files only.
  for (const char* name : {"b.vrn", "A.VRN", "c.txt", ".hidden.vrn"}) std::ofstream(dir.path() + "/" + name) << "x";
  std::filesystem::create_directory(dir.path() + "/sub");
  std::filesystem::create_directory(dir.path() + "/.git");
  auto listing = cd::listDirectory(dir.path(), "*.vrn");
  ASSERT_TRUE(listing.readable);
  EXPECT_EQ(listing.files, (std::vector<std::string>{"A.VRN", "b.vrn"}));
  EXPECT_EQ(listing.directories, (std::vector<std::string>{"[..]", "[sub]"}));
  // A folder that cannot be read is reported through readable, which keeps it apart from a folder
  // that has no matches.
  EXPECT_FALSE(cd::listDirectory(dir.path() + "/missing", "*.*").readable);
  // The root has no parent to go to. front() needs at least one visible folder in the root.
  EXPECT_EQ(cd::listDirectory("/", "*.*").directories.front().find("[..]"), std::string::npos);
}

TEST(FilePaths, JoinNormalizeAndDefaultExtension) {
  EXPECT_EQ(cd::joinPath("/home/u", "a.txt"), "/home/u/a.txt");
  // An absolute name replaces the base folder instead of being appended to it.
  EXPECT_EQ(cd::joinPath("/home/u", "/tmp/x"), "/tmp/x");
  EXPECT_EQ(cd::joinPath("/home/u", ".."), "/home");
  // Going up from the root stays at the root.
  EXPECT_EQ(cd::joinPath("/", ".."), "/");
  EXPECT_EQ(cd::normalizePath("/a//b/./c/"), "/a/b/c");
  EXPECT_EQ(cd::directoryOf("/a/b.txt"), "/a");
  EXPECT_EQ(cd::directoryOf("/b.txt"), "/");
  EXPECT_EQ(cd::fileNameOf("/a/b.txt"), "b.txt");
  EXPECT_EQ(cd::withDefaultExtension("out", "csv"), "out.csv");
  EXPECT_EQ(cd::withDefaultExtension("out.txt", "csv"), "out.txt");
  // Only the last path component is searched for a dot, so the one in "dir.d" does not count as an
  // extension.
  EXPECT_EQ(cd::withDefaultExtension("dir.d/out", "csv"), "dir.d/out.csv");
  EXPECT_EQ(cd::withDefaultExtension("out", nullptr), "out");
}

}  // namespace
