// The MusicBrainz and freedb disc IDs, computed by libdiscid from the offsets.
#include <discid/discid.h>

#include <memory>

#include "platform/discinfo.h"

namespace {

struct DiscIdFree {
  void operator()(DiscId* id) const { discid_free(id); }
};
using DiscIdHandle = std::unique_ptr<DiscId, DiscIdFree>;

}  // namespace

bool computeDiscIds(int firstTrack, const std::vector<std::uint32_t>& trackOffsets, std::uint32_t leadOut,
                    DISCINFO* info) {
  if (info == nullptr || trackOffsets.empty()) return false;
  // First track 1 with 12 offsets gives last track 12.
  const int lastTrack = firstTrack + static_cast<int>(trackOffsets.size()) - 1;
  if (firstTrack < 1 || lastTrack > 99) return false;
  // libdiscid's layout: the lead-out at 0, track n at n.
  int offsets[100] = {};
  offsets[0] = static_cast<int>(leadOut);
  for (std::size_t i = 0; i < trackOffsets.size(); ++i) {
    // With first track 3, the first offset goes to slot 3 and slots 1 and 2 stay 0. The limit of
    // 99 above keeps the index inside the array.
    offsets[firstTrack + static_cast<int>(i)] = static_cast<int>(trackOffsets[i]);
  }
  DiscIdHandle id(discid_new());
  // info is written only after this succeeds, so a failure leaves the caller's data unchanged.
  if (!id || discid_put(id.get(), firstTrack, lastTrack, offsets) == 0) return false;
  info->firstTrack = firstTrack;
  info->lastTrack = lastTrack;
  info->trackOffsets = trackOffsets;
  info->leadOut = leadOut;
  // The returned strings belong to the DiscId and are gone once id is freed on return.
  info->musicBrainzId = discid_get_id(id.get());
  info->freedbId = discid_get_freedb_id(id.get());
  info->tocString = discid_get_toc_string(id.get());
  return true;
}
