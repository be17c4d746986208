#pragma once
// A seam for showing that the store's writes survive being cut short. After each of its file
// steps an operation calls its hook with the step's name; when the hook returns true the
// operation stops at once, closing its files and leaving them as they are, as a crash at that
// point would.
using InterruptionHook = bool (*)(const char* step);

// deleteDiscAt, in order: "record-copied" (after each record), "written", "synced",
// "marker-created", "index-renamed", "data-renamed", "marker-removed".
extern InterruptionHook deletionInterruption;

// saveEditDisc. A new disc, and a stored one that has grown (appended anew): "record-written",
// "record-synced", then "entry-written" and "count-written" (new) or "entry-repointed" (grown),
// then "index-synced". A stored disc rewritten in place: "journal-synced", "record-written",
// "record-synced", "journal-removed".
extern InterruptionHook saveInterruption;
