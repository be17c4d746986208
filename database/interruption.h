#pragma once
// A seam for showing that a deletion survives being cut short. After each of its file steps
// deleteDiscAt calls the hook with the step's name; when the hook returns true the deletion stops
// at once, closing its files and leaving them as they are, as a crash at that point would.
// Steps, in order: "record-copied" (after each record), "written", "synced", "marker-created",
// "index-renamed", "data-renamed", "marker-removed".
using InterruptionHook = bool (*)(const char* step);
extern InterruptionHook deletionInterruption;
