#pragma once
// The track-name field and track list that "Edit Disc" and "New Disc" share: the field shows the
// name of one track, the list one row per track. Leaving the field stores its text as that
// track's name and rebuilds the track's row; the up and down arrows store the name and step to the
// track before or after; choosing a row in the list shows that track in the field.
//
// Each dialog keeps its own copy of the disc it names (a TrackNaming), so that a disc dialog
// opened while another is still open never disturbs the other's copy.
#include <cstdint>

#include "database/records.h"
#include "platform/types.h"

struct TrackNaming {
  DiscRecord disc;            // the dialog's working copy
  std::int16_t editTrack = 1;  // 1-based track the field shows
  HWND dialog = 0;             // 0 once the dialog is closing: the field stores nothing more
  int fieldId = 0;
  int listId = 0;
  bool withLengths = false;  // rows "%d\t%-s\t%02ld:%02ld" (else "%d\t%-s")
};

// Reads at most 37 characters of a dialog's field into text (room for nameWidth bytes).
void readName(HWND dialog, int id, char* text);

// The row of track (1-based) of naming's disc, into row (room for 64 bytes).
void formatTrackRow(const TrackNaming& naming, int track, char* row);
// Adds the rows of tracks 1 to trackCount to the (empty) list and sets its tab stops.
void fillTrackRows(const TrackNaming& naming);

// Starts naming on a copy of disc in dialog, whose field fieldId names the tracks of list listId:
// the field is subclassed with the track-name procedure, which works on naming until the field
// is destroyed.
void startTrackNaming(TrackNaming& naming, HWND dialog, const DiscRecord& disc, int fieldId, int listId,
                      bool withLengths);

// Stores the field's text as the name of track editTrack when it differs and rebuilds its row;
// the rebuilt row is selected again when reselect is true. A track beyond trackCount (the New
// Disc dialog keeps showing it after the count was lowered) has no row; its name is still kept.
void storeFieldName(TrackNaming& naming, bool reselect);

// Shows track editTrack: selects its row, puts its name into the field and selects all of it.
void showEditTrack(TrackNaming& naming);

// The list's LBN_SELCHANGE: the chosen row's track into the field, which takes the focus.
void onTrackRowChosen(TrackNaming& naming);
