#pragma once
// The choice among several sets of names found for the disc in the drive (dialog "CDNAMES"):
// one row per match with its source, artist, title and year.
#include <vector>

#include "names/name_match.h"
#include "platform/types.h"

// Runs the dialog modally over owner; the index of the chosen match, or -1 when the user cancels.
int chooseFoundNames(HWND owner, const std::vector<names::NameMatch>& matches);
