// A CD-Extra disc: two audio tracks, then a data session. The gap between the sessions is neither
// the last audio track's length nor part of any play.
#include <gtest/gtest.h>

#include "media/cdio_handle.h"

namespace {

using platform::media::Toc;
using platform::media::Track;

TEST(TocTest, ACdExtraDiscsLastAudioTrackEndsBeforeTheSessionGap) {
  Toc toc;
  toc.tracks = {Track{150, 0, true, {}}, Track{150 + 20000, 0, true, {}}, Track{150 + 20000 + 30000, 0, false, {}}};
  toc.finish(150 + 20000 + 30000 + 5000);
  platform::media::trimSessionGap(toc);
  EXPECT_EQ(toc.tracks[0].length, 20000u);
  EXPECT_EQ(toc.tracks[1].length, 30000u - 11400);
  // A play from track 1 runs to the true end of track 2's audio.
  EXPECT_EQ(toc.audioRunEnd(150), 150u + 20000 + 30000 - 11400);

  // An ordinary disc ending in data with no room for a gap keeps its lengths.
  Toc plain;
  plain.tracks = {Track{150, 0, true, {}}, Track{1150, 0, false, {}}};
  plain.finish(2150);
  platform::media::trimSessionGap(plain);
  EXPECT_EQ(plain.tracks[0].length, 1000u);
  EXPECT_EQ(plain.audioRunEnd(150), 1150u);
}

}  // namespace
