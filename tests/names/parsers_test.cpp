// The services' answers as recorded in tests/names/data, read by the parsers.
#include <gtest/gtest.h>

#include "names/cddb.h"
#include "names/freedb_archive.h"
#include "names/musicbrainz.h"
#include "support/temp_dir.h"

namespace {

std::string recorded(const std::string& name) { return readFile(std::string(VORN_NAMES_DATA) + "/" + name); }

// These IDs serve twice: they are part of the recorded file's name, and the parser needs them to
// find the right medium in a release.
const char* kSampleDisc = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
const char* kTwoReleaseDisc = "d6eXAs8qnfKY_3CHScp8TdjTGIU-";

TEST(MusicBrainzAnswer, OneRelease) {
  auto matches = names::parseMusicBrainz(recorded(std::string("mb-") + kSampleDisc + ".json"), kSampleDisc, 6);
  ASSERT_EQ(matches.size(), 1u);
  const names::NameMatch& m = matches[0];
  EXPECT_EQ(m.source, "MusicBrainz");
  // Parsed names stay in UTF-8, so the expected texts spell out the bytes: C3 98 is one letter,
  // and E2 80 94 below is a dash.
  EXPECT_EQ(m.artist, "\xC3\x98rjan Nilsen & The Lower Deck");  // the credit with its join phrase
  EXPECT_EQ(m.title, "Pipes & Rooms");
  EXPECT_EQ(m.year, "1996");
  ASSERT_EQ(m.tracks.size(), 6u);
  EXPECT_EQ(m.tracks[1], "Pipes \xE2\x80\x94 Part One");
  EXPECT_EQ(m.tracks[5], "Outro");
}

TEST(MusicBrainzAnswer, SeveralReleasesTakeTheMediumThatHoldsTheDisc) {
  // The disc ID and the track count of 3 go in with the text, since a release can hold several
  // media and its track list must come from the matching one.
  auto matches = names::parseMusicBrainz(recorded(std::string("mb-") + kTwoReleaseDisc + ".json"), kTwoReleaseDisc, 3);
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].title, "Three Rooms");
  EXPECT_EQ(matches[0].year, "2001");
  EXPECT_EQ(matches[1].artist, "Marta Vey feat. Ilse");
  EXPECT_EQ(matches[1].year, "2011");
  // The deluxe set's second medium is this disc, not its first.
  EXPECT_EQ(matches[1].tracks, (std::vector<std::string>{"Hall (Remastered)", "Kitchen (Remastered)", "Attic (Remastered)"}));
}

TEST(MusicBrainzAnswer, WhatIsNotAnAnswerGivesNothing) {
  for (const char* text : {"", "not json", "[]", R"({"error": "Not Found"})", R"({"releases": 5})",
                           R"({"releases": [7, {"title": 3, "media": "x"}]})"}) {
    auto matches = names::parseMusicBrainz(text, kSampleDisc, 6);
    // The last input has a list of releases whose entries have the wrong types. The parser may
    // skip such an entry or return it blank, so one match is allowed as long as it carries neither
    // title nor tracks.
    EXPECT_LE(matches.size(), 1u) << text;
    for (const auto& m : matches) EXPECT_TRUE(m.title.empty() && m.tracks.empty()) << text;
  }
}

// The code decides how to read the rest: 200 is a single exact match, 211 a list of close ones and
// 202 no match, which leaves the entries empty.
TEST(CddbAnswer, QueriesWithOneSeveralAndNoMatch) {
  names::CddbQueryResult exact = names::parseCddbQuery(recorded("cddb-query-1d026c04.txt"));
  EXPECT_EQ(exact.code, 200);
  EXPECT_TRUE(exact.exact());
  ASSERT_EQ(exact.entries.size(), 1u);
  EXPECT_EQ(exact.entries[0].category, "rock");
  EXPECT_EQ(exact.entries[0].discId, "1d026c04");
  EXPECT_EQ(exact.entries[0].title, "Kestrel / Low Tide");

  names::CddbQueryResult several = names::parseCddbQuery(recorded("cddb-query-211.txt"));
  EXPECT_EQ(several.code, 211);
  EXPECT_FALSE(several.exact());
  ASSERT_EQ(several.entries.size(), 2u);
  EXPECT_EQ(several.entries[1].category, "folk");

  names::CddbQueryResult none = names::parseCddbQuery(recorded("cddb-query-202.txt"));
  EXPECT_EQ(none.code, 202);
  EXPECT_TRUE(none.entries.empty());
}

// Category and ID are later put into the address of the read request, where "&" would start a new
// parameter and "/" or ".." would change a path. One bad field drops the whole row: "../x" goes
// although its ID is eight proper digits. The "." line ends the list.
TEST(CddbAnswer, EntriesThatWouldBendALaterRequestAreDropped) {
  auto result = names::parseCddbQuery("211 inexact\r\nrock 1d026c04 Fine\r\nro&ck 1d026c04 Bad category\r\n"
                                      "rock 1d02/c04 Bad ID\r\n../x 12345678 Path\r\n.\r\n");
  ASSERT_EQ(result.entries.size(), 1u);
  EXPECT_EQ(result.entries[0].title, "Fine");
}

TEST(CddbAnswer, ReadEntryJoinsContinuedLines) {
  names::NameMatch match;
  ASSERT_TRUE(names::parseCddbRead(recorded("cddb-read-rock-1d026c04.txt"), match));
  EXPECT_EQ(match.artist, "Kestrel");
  EXPECT_EQ(match.title, "Low Tide");
  EXPECT_EQ(match.year, "1998");
  // The third title is too long for one line of the entry, so it arrives in pieces under the same
  // key and must come out as one track, not several.
  EXPECT_EQ(match.tracks, (std::vector<std::string>{"Shingle", "Breakwater",
                                                    "The Long Walk Back to the Harbour Wall at Low Tide", "Gulls"}));
  // An error code makes the parser return false; callers have to check that before using the
  // match.
  EXPECT_FALSE(names::parseCddbRead("401 Specified CDDB entry not found.\r\n", match));
}

// Without the " / " that parts artist from title, the whole text fills both fields. Track keys
// count from 0, so TTITLE1 is the second track and the absent first becomes an empty string, which
// keeps later titles at their own positions.
TEST(CddbAnswer, ATitleWithoutArtistServesAsBoth) {
  names::NameMatch match = names::parseXmcd("DTITLE=Various\nTTITLE1=Second\n");
  EXPECT_EQ(match.artist, "Various");
  EXPECT_EQ(match.title, "Various");
  EXPECT_EQ(match.tracks, (std::vector<std::string>{"", "Second"}));
}

// Only the folder and the ID are given; the category is not known beforehand. The names come out
// as UTF-8 whatever the file's encoding: the Latin-1 byte F0 in the title becomes C3 B0.
TEST(FreedbArchive, FindsTheFileByIdInAnyCategory) {
  auto matches = names::readFreedbArchive(std::string(VORN_NAMES_DATA) + "/freedb", "3404f606");
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].source, "freedb");
  EXPECT_EQ(matches[0].artist, "Sigur \xC3\x93lafsson");  // the Latin-1 file read as such
  EXPECT_EQ(matches[0].title, "Byr\xC3\xB0i");
  EXPECT_EQ(matches[0].year, "1996");
  ASSERT_EQ(matches[0].tracks.size(), 6u);
  EXPECT_EQ(matches[0].tracks[2], "\xC3\x9Eri\xC3\xB0ji");
}

// Each of these gives an empty list, not an error: an ID the archive lacks, a folder that does not
// exist, and an ID with path parts in it, which must not lead to the file even though 3404f606 is
// in the archive.
TEST(FreedbArchive, MissingFoldersAndOddIdsFindNothing) {
  EXPECT_TRUE(names::readFreedbArchive(std::string(VORN_NAMES_DATA) + "/freedb", "1d026c04").empty());
  EXPECT_TRUE(names::readFreedbArchive("/nonexistent/freedb", "3404f606").empty());
  EXPECT_TRUE(names::readFreedbArchive(std::string(VORN_NAMES_DATA) + "/freedb", "../rock/3404f606").empty());
  EXPECT_TRUE(names::readFreedbArchive("", "3404f606").empty());
}

}  // namespace
