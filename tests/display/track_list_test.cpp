// Track rows in the list box, the default names and the main window's title.
#include "display/track_list.h"
#include "display_fixture.h"
#include "transport/recognition.h"
#include "transport/window_title.h"

namespace {

TEST_F(DisplayTest, TwelveUnknownTracksInNaturalOrder) {
  addTrackList();
  setDisc(12);
  setDefaultTrackNames();
  fillTrackList(mainWindow);
  std::vector<std::string> r = rows();
  // Stops the test on a wrong count, since front(), r[2] and back() below would read outside a
  // shorter vector.
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(r.front(), "1\tTrack 1\t01:00");
  // The expected times fit n minutes and n - 1 seconds for track n: track 3 gives 03:02 and track
  // 12 gives 12:11.
  EXPECT_EQ(r[2], "3\tTrack 3\t03:02");
  EXPECT_EQ(r.back(), "12\tTrack 12\t12:11");
}

TEST_F(DisplayTest, ProgrammedOrderRepeatsRowsAndLongTracksKeepTheirMinutes) {
  addTrackList();
  // Lengths count 75 frames to the second, so 4500 to the minute. Track 3 has 13949 frames: 3
  // minutes, 5 seconds and 74 spare frames, which are dropped rather than rounded up to 03:06.
  setDisc(3, {4500 * 65, 74, 4500 * 3 + 75 * 5 + 74});
  std::strcpy(currentDisc.tracks[2].name, "Third");
  currentDisc.orderCount = 3;
  // The order holds track numbers from 1, while tracks[] is indexed from 0, so 3 means tracks[2].
  // Track 2 is left out and gets no row.
  const std::uint8_t order[] = {3, 1, 3};
  std::memcpy(currentDisc.playOrder, order, 3);
  fillTrackList(mainWindow);
  EXPECT_EQ(rows(), (std::vector<std::string>{"3\tThird\t03:05", "1\tTrack 1\t65:00", "3\tThird\t03:05"}));
}

TEST_F(DisplayTest, ClearEmptiesAndRefillRebuildsFromTheCurrentDisc) {
  addTrackList();
  setDisc(4);
  fillTrackList(mainWindow);
  selectTrackRow(2);
  EXPECT_EQ(SendMessage(trackListBox, LB_GETCURSEL, 0, 0), 2);
  // Changed after the first fill, so the new name can only show if the refill reads the disc
  // again.
  std::strcpy(currentDisc.tracks[0].name, "Renamed");
  refillTrackList();
  ASSERT_EQ(rows().size(), 4u);
  EXPECT_EQ(rows()[0], "1\tRenamed\t01:00");
  clearTrackList();
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(SendMessage(trackListBox, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(DisplayTest, WithoutAListNothingHappens) {
  setDisc(4);
  fillTrackList(mainWindow);
  clearTrackList();
  selectTrackRow(1);
  refillTrackList();
  EXPECT_EQ(GetDlgItem(mainWindow, IDC_TRACKLIST), 0);
}

TEST_F(DisplayTest, WindowTitleBySettingAndByDisc) {
  setDisc(3);
  std::strcpy(currentDisc.artist, "Artist A");
  std::strcpy(currentDisc.title, "Disc T");
  std::strcpy(currentDisc.tracks[1].name, "Second");
  player.currentTrack = 2;
  struct Case {
    int setting;
    TitleSource source;
    const char* expected;
  };
  // Setting 7 is outside 0 to 2 and gives the same title as 0, the track name. The last case shows
  // that DiscTitle overrides the setting.
  for (const Case& c : {Case{0, TitleSource::BySetting, "Vorn - Second"}, Case{1, TitleSource::BySetting, "Vorn - Artist A"},
                        Case{2, TitleSource::BySetting, "Vorn - Disc T"}, Case{7, TitleSource::BySetting, "Vorn - Second"},
                        Case{1, TitleSource::DiscTitle, "Vorn - Disc T"}}) {
    title = static_cast<std::int16_t>(c.setting);
    updateWindowTitle(c.source);
    EXPECT_EQ(windowTitle(), c.expected) << "setting " << c.setting;
  }
  currentDisc.title[0] = '\0';
  updateWindowTitle(TitleSource::DiscTitle);
  EXPECT_EQ(windowTitle(), "Vorn - ");
  // The two expected titles differ by one trailing space: an empty disc title leaves "Vorn - ",
  // this call leaves "Vorn -".
  setUnknownDiscTitle();
  EXPECT_EQ(windowTitle(), "Vorn -");
}

}  // namespace
