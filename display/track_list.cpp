#include "display/track_list.h"

// The list arrives with the main window's layout; until then there is nothing to refill.
void refillTrackList() {}
