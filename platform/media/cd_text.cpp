/*
 * Turns a disc's CD-Text into a CDTEXTINFO, either by asking libcdio field by field or by copying
 * the names a table of contents already holds. Both ways give one title per track in track order,
 * blank where a track has none. When no track has a title the list is dropped, so a disc without
 * track titles gives an empty list, not a row of blanks.
 */
#include "media/cd_text.h"

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/disc.h>

namespace platform::media {
namespace {

std::string fieldOf(const cdtext_t* text, cdtext_field_t field, track_t track) {
  const char* value = cdtext_get_const(text, field, track);
  return value != nullptr ? value : "";
}

}  // namespace

CDTEXTINFO readCdText(CdIo_t* cdio, int trackCount) {
  CDTEXTINFO info;
  if (cdio == nullptr) return info;
  // Owned by the handle; freed with it.
  cdtext_t* text = cdio_get_cdtext(cdio);
  if (text == nullptr) return info;
  // Track 0 stands for the disc as a whole.
  info.performer = fieldOf(text, CDTEXT_FIELD_PERFORMER, 0);
  info.title = fieldOf(text, CDTEXT_FIELD_TITLE, 0);
  const track_t first = cdio_get_first_track_num(cdio);
  bool anyTrack = false;
  for (int i = 0; i < trackCount; ++i) {
    // Numbering may not begin at 1: with first = 3, i = 0 asks for track 3.
    std::string title = fieldOf(text, CDTEXT_FIELD_TITLE, static_cast<track_t>(first + i));
    anyTrack = anyTrack || !title.empty();
    info.trackTitles.push_back(std::move(title));
  }
  if (!anyTrack) info.trackTitles.clear();
  return info;
}

CDTEXTINFO cdTextOf(const Toc& toc) {
  CDTEXTINFO info;
  info.performer = toc.text.performer;
  info.title = toc.text.title;
  bool anyTrack = false;
  for (const Track& track : toc.tracks) {
    anyTrack = anyTrack || !track.text.title.empty();
    info.trackTitles.push_back(track.text.title);
  }
  if (!anyTrack) info.trackTitles.clear();
  return info;
}

}  // namespace platform::media
