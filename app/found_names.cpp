/*
 * Fits looked-up names into a disc record and stores them for the current disc. The names go into
 * a copy first; currentDisc takes them over from editDisc only after the save has succeeded, and
 * the display is refreshed last.
 */
#include "app/found_names.h"

#include <cstring>

#include "dialogs/disc_dialog_common.h"
#include "names/charset.h"

namespace {

// Fitting to nameWidth - 1 leaves room for the terminator, which the + 1 copies. Text that comes
// out empty leaves the field alone.
void put(char (&field)[nameWidth], const std::string& utf8) {
  std::string text = names::fitField(names::toWindows1252(utf8), nameWidth - 1);
  if (text.empty()) return;
  std::memcpy(field, text.c_str(), text.size() + 1);
}

}  // namespace

void fitFoundNames(const names::NameMatch& match, DiscRecord& disc) {
  put(disc.artist, match.artist);
  put(disc.title, match.title);
  const int count = disc.trackCount < maxTracks ? disc.trackCount : maxTracks;
  for (int t = 0; t < count && static_cast<std::size_t>(t) < match.tracks.size(); ++t) {
    put(disc.tracks[t].name, match.tracks[static_cast<std::size_t>(t)]);
  }
}

void storeFoundNames(const names::NameMatch& match) {
  DiscRecord named;
  std::memcpy(&named, &currentDisc, sizeof named);
  fitFoundNames(match, named);
  // On a failed save currentDisc is still untouched, so it keeps matching what is shown.
  if (!saveWorkingCopy(named, DiscPart::Names)) return;
  // The play order in use and the place in it stay; only the names and the record's place change.
  std::memcpy(currentDisc.artist, editDisc.artist, nameWidth);
  std::memcpy(currentDisc.title, editDisc.title, nameWidth);
  for (int t = 0; t < currentDisc.trackCount && t < maxTracks; ++t) {
    std::memcpy(currentDisc.tracks[t].name, editDisc.tracks[t].name, nameWidth);
  }
  currentDisc.inDatabase = editDisc.inDatabase;
  currentDisc.dataOffset = editDisc.dataOffset;
  showCurrentDiscNames();
}
