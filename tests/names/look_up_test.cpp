// The whole look-up against a local stand-in for MusicBrainz and gnudb that answers with recorded
// responses: which source is asked when, what is sent, and a server that is slow or not there.
#include <gtest/gtest.h>

#include <algorithm>

#include "names/look_up.h"
#include "support/names_server.h"
#include "support/temp_dir.h"

namespace {

// The disc ID is MusicBrainz's key and the eight hex digits are the CDDB one, which must agree
// with the table of contents, counted in frames of 75 to the second. Here the lead-out at 95462 is
// second 1272, less the 2 seconds before track one gives 1270 = 04f6; the last byte is the 6
// tracks, and the first, 34, is the digit sum of the start seconds, 52. Change an offset and the
// ID has to change too.
names::DiscQuery sampleDisc() {
  return {"49HHV7Eb8UKF3aQiNmu1GR8vKTY-", "3404f606", {150, 15363, 32314, 46592, 63414, 80489}, 95462, 6};
}
names::DiscQuery twoReleaseDisc() { return {"d6eXAs8qnfKY_3CHScp8TdjTGIU-", "1502d003", {150, 13650, 31650}, 54150, 3}; }
names::DiscQuery gnudbDisc() {
  return {"jJzeVSST90HGTxEfKjRkO7yLtAY-", "1d026c04", {150, 9150, 20400, 33900}, 46650, 4};
}

class LookUpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()); }

  // Both services point at the one local server. The path argument picks which CDDB answer it
  // gives, so a test can ask for "/cddb/211" or "/cddb/202" and leave MusicBrainz as it is.
  names::Sources sources(const std::string& cddbPath = "/cddb") const {
    names::Sources s;
    s.musicBrainz = server.base();
    s.cddb = server.base() + cddbPath;
    s.timeoutMs = 5000;
    return s;
  }

  // Declared before the server because the server's initializer asks it for the log's path; it is
  // also destroyed after the server.
  TempDir dir;
  NamesServer server{VORN_NAMES_DATA, dir.file("requests.log")};
};

TEST_F(LookUpTest, MusicBrainzKnowsTheDiscSoGnudbIsNotAsked) {
  names::Outcome outcome = names::lookUpNames(sampleDisc(), sources());
  ASSERT_EQ(outcome.matches.size(), 1u);
  EXPECT_EQ(outcome.matches[0].title, "Pipes & Rooms");
  EXPECT_TRUE(outcome.exact);
  EXPECT_TRUE(outcome.problem.empty());
  // The disc ID is all that is sent, with a User-Agent that names the program.
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/ws/2/discid/49HHV7Eb8UKF3aQiNmu1GR8vKTY-"
                                                        "?inc=artists+recordings&fmt=json | " +
                                                        names::userAgent()});
}

TEST_F(LookUpTest, TwoReleasesAreTwoMatches) {
  names::Outcome outcome = names::lookUpNames(twoReleaseDisc(), sources());
  ASSERT_EQ(outcome.matches.size(), 2u);
  EXPECT_EQ(outcome.matches[1].title, "Three Rooms (Deluxe)");
}

// Three requests are expected: MusicBrainz without a match, then a CDDB query, then a read of the
// entry that the query named.
TEST_F(LookUpTest, ADiscMusicBrainzDoesNotKnowIsAskedOfGnudb) {
  names::Outcome outcome = names::lookUpNames(gnudbDisc(), sources());
  ASSERT_EQ(outcome.matches.size(), 1u);
  EXPECT_EQ(outcome.matches[0].source, "gnudb");
  EXPECT_EQ(outcome.matches[0].artist, "Kestrel");
  EXPECT_TRUE(outcome.exact);
  std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  // The query carries the table of contents: ID, count, offsets, seconds.
  EXPECT_EQ(requests[1].substr(0, requests[1].find(" | ")),
            "/cddb?cmd=cddb+query+1d026c04+4+150+9150+20400+33900+622&hello=vorn+localhost+Vorn+1.0&proto=6");
  // Category and ID come from the query's answer, "rock 1d026c04", not from the disc alone.
  EXPECT_EQ(requests[2].substr(0, requests[2].find(" | ")),
            "/cddb?cmd=cddb+read+rock+1d026c04&hello=vorn+localhost+Vorn+1.0&proto=6");
}

// Several close entries are all offered but marked inexact. No entry at all is a valid answer, so
// it leaves the problem text empty, unlike a failed connection.
TEST_F(LookUpTest, GnudbsInexactAndMissingAnswers) {
  names::Outcome several = names::lookUpNames(gnudbDisc(), sources("/cddb/211"));
  ASSERT_EQ(several.matches.size(), 2u);
  EXPECT_FALSE(several.exact);
  EXPECT_EQ(several.matches[1].title, "Low Tide (Live)");

  names::Outcome none = names::lookUpNames(gnudbDisc(), sources("/cddb/202"));
  EXPECT_TRUE(none.matches.empty());
  EXPECT_TRUE(none.problem.empty());
}

TEST_F(LookUpTest, TheLocalArchiveNeedsNoNetwork) {
  names::Sources local = sources();
  local.freedbFolder = std::string(VORN_NAMES_DATA) + "/freedb";
  // The addresses stay set, so the empty request log shows that this switch alone keeps the
  // look-up off the network.
  local.network = false;
  names::Outcome outcome = names::lookUpNames(sampleDisc(), local);
  ASSERT_EQ(outcome.matches.size(), 1u);
  EXPECT_EQ(outcome.matches[0].source, "freedb");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(LookUpTest, TheArchiveComesFirstAndTheSameNamesCountOnce) {
  names::Sources both = sources();
  both.freedbFolder = std::string(VORN_NAMES_DATA) + "/freedb";
  names::Outcome outcome = names::lookUpNames(sampleDisc(), both);
  // An archive hit does not end the look-up: MusicBrainz is still asked. The two hold different
  // names for this disc, so neither is dropped as a repeat.
  ASSERT_EQ(outcome.matches.size(), 2u);
  EXPECT_EQ(outcome.matches[0].source, "freedb");
  EXPECT_EQ(outcome.matches[1].source, "MusicBrainz");
}

TEST_F(LookUpTest, ASlowServerMeetsTheTimeLimit) {
  names::Sources slow;
  slow.musicBrainz = server.base() + "/slow";
  slow.timeoutMs = 300;
  names::Outcome outcome = names::lookUpNames(sampleDisc(), slow);
  EXPECT_TRUE(outcome.matches.empty());
  EXPECT_NE(outcome.problem.find("MusicBrainz"), std::string::npos) << outcome.problem;
}

TEST(LookUpOffline, AnUnreachableServerFindsNothingAndSaysWhy) {
  names::Sources nowhere;
  // Port 9 (discard) on this machine: nobody listens, the connection is refused at once.
  nowhere.musicBrainz = "http://127.0.0.1:9";
  nowhere.cddb = "http://127.0.0.1:9/cddb";
  nowhere.timeoutMs = 2000;
  names::Outcome outcome = names::lookUpNames(sampleDisc(), nowhere);
  EXPECT_TRUE(outcome.matches.empty());
  // Naming gnudb in the message shows that the look-up went on to it after MusicBrainz had failed.
  EXPECT_NE(outcome.problem.find("gnudb"), std::string::npos) << outcome.problem;
}

TEST(LookUpOffline, OnlyHttpAndHttpsAreSpoken) {
  names::Sources odd;
  // An address with another scheme must end as a reported problem, with no matches.
  odd.musicBrainz = "file:///etc";
  odd.cddb = "";
  names::Outcome outcome = names::lookUpNames(sampleDisc(), odd);
  EXPECT_TRUE(outcome.matches.empty());
  EXPECT_FALSE(outcome.problem.empty());
}

}  // namespace
