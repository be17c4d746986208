#pragma once
// Names found for the disc in the drive, fitted to the record (Windows-1252, 37 characters a
// field) and shown or stored as the user's own.
#include "database/records.h"
#include "names/name_match.h"

// Writes the match's artist, title and track names into disc. A track the match has no name for,
// and a disc artist or title it leaves empty, keep what disc held.
void fitFoundNames(const names::NameMatch& match, DiscRecord& disc);

// Gives the disc in the drive the match's names and stores them through the normal save (a new
// record for a disc the database doesn't know, its own record otherwise); the track list, the
// information fields and the title show them at once. No disc dialog may be open: they hold
// copies of the disc that a later save of theirs would write back.
void storeFoundNames(const names::NameMatch& match);
