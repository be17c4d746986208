#pragma once
// What tests may do to the media platform beyond the MCI and aux calls.
#include <string>
#include <vector>

namespace platform::media::testing {

// Forgets every device and drive (no notifications) and the CD Audio volume, so the next open
// reads system.ini afresh; the auxiliary devices are present again.
void reset();

// A machine without auxiliary audio devices until the next reset(): auxGetNumDevs gives 0 and
// every device number is refused.
void hideAuxDevices();

// The virtual drive that serves deviceType: puts in a disc from a description (disc_text.h), takes
// it out, or opens and closes its door (closing reads its file again). False when the type isn't
// served by a virtual drive.
bool insertDisc(const std::string& description, const std::string& deviceType = "cdaudio");
bool removeDisc(const std::string& deviceType = "cdaudio");
bool setDoor(bool open, const std::string& deviceType = "cdaudio");

// Writes a BIN/CUE disc image into directory: one audio track per entry of trackSeconds, each a
// distinct synthesised signal (left and right differ). Returns the cue sheet's path ("" on a write
// error). The files are "<name>.bin" and "<name>.cue".
std::string makeCueImage(const std::string& directory, const std::vector<double>& trackSeconds,
                         const std::string& name = "disc");

}  // namespace platform::media::testing
