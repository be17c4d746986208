// Shuffling the play order and putting it back.
#include <cstdlib>
#include <ctime>

#include "database/records.h"
#include "transport/commands.h"

// Each step only swaps two entries, so the order keeps the same tracks, repeats of a programme
// included. Entries from orderCount on stay put.
void shuffleOrder() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  int count = currentDisc.orderCount;
  if (count > maxTracks) count = maxTracks;
  for (int pass = 0; pass < 100; ++pass) {
    for (int i = 0; i < count; ++i) {
      // Values 0 to 32767, as the classic generator gave them.
      std::int32_t r = std::rand() & 0x7FFF;
      // Scales r to an index of 0 to count - 1: with 12 entries, 32767 * 12 / 32768 gives 11,
      // never 12.
      std::int32_t j = r * count / 32768;
      std::uint8_t swap = currentDisc.playOrder[i];
      currentDisc.playOrder[i] = currentDisc.playOrder[j];
      currentDisc.playOrder[j] = swap;
    }
  }
}

// OrderShuffled is left as it is; randomOrder clears it after the call.
void restoreOrder() {
  int count = currentDisc.orderCount;
  if (count > maxTracks) count = maxTracks;
  for (int i = 0; i < count; ++i) {
    currentDisc.playOrder[i] =
        (currentDisc.flags & Programmed) != 0 ? currentDisc.programme[i] : static_cast<std::uint8_t>(i + 1);
  }
}
