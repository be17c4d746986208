#pragma once
// Which drive serves a device type. The key of the type (normally "cdaudio") in section [mci] of
// the platform settings file "system.ini" names the source:
//   auto                  the first real CD drive libcdio finds; the virtual drive with the
//                         built-in demo disc when there is none (the default)
//   drive:/dev/sr0        a real drive
//   image:/path/disc.cue  a disc image (cue sheet, cdrdao .toc, Nero .nrg)
//   virtual:/path/disc.txt  the virtual drive with a disc described by a text file
// In image: and virtual: paths, "~/" stands for the home directory and a relative path is taken
// from the settings directory. An unknown value is reported on standard error and treated as auto. A type other than "cdaudio"
// exists only when its key is present.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/drive_source.h"

namespace platform::media {

// The source named for deviceType, or nullptr when that type isn't configured.
// `setting` receives the value that chose it.
std::unique_ptr<DriveSource> makeDriveFor(const std::string& deviceType, std::string& setting);

// Drive discovery for `auto` (libcdio's device list by default); tests replace it.
using DriveDiscovery = std::function<std::vector<std::string>()>;
void setDriveDiscovery(DriveDiscovery discovery);

}  // namespace platform::media
