#pragma once
// The main window's title for the disc in the drive.

// Titles the main window "Vorn -" (the disc in the drive is not in the database) and repaints
// it; nothing while the main window doesn't exist.
void setUnknownDiscTitle();
