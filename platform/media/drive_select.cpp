/*
 * Chooses and builds the drive that serves a device type. The system.ini value, or for "cdaudio"
 * the disc image set for this run, is matched against the known prefixes; what follows the prefix
 * becomes the drive's device or path. A value that matches none of them ends in makeAuto, which
 * tries the real drives in turn before it falls back to the virtual one.
 */
#include "media/drive_select.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/diagnostics.h"
#include "media/cdio_drive.h"
#include "media/virtual_drive.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"

namespace platform::media {
namespace {

DriveDiscovery discovery;
std::string discImage;  // the command line's, for this run

bool startsWith(const std::string& text, const char* prefix) {
  return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// The first usable device wins, in the order of the discovery list; each one passed over before it
// is reported with its reason.
std::unique_ptr<DriveSource> makeAuto() {
  std::vector<std::string> drives = discovery ? discovery() : findCdDrives();
  for (const std::string& device : drives) {
    std::string reason;
    if (RealDrive::usable(device, reason)) return std::make_unique<RealDrive>(device, makeAudioSink());
    // Most often a permission (the cdrom group): worth a line, since the demo disc plays instead.
    platform::report("CD drive %s: %s", device.c_str(), reason.c_str());
  }
  return std::make_unique<VirtualDrive>(std::string(), makeAudioSink());
}

// "~/" is the home directory; another relative path is taken from the settings directory, where
// system.ini itself lies.
std::string resolvePath(const std::string& path) {
  // substr(1) drops only the tilde and keeps the slash, so "~/a.cue" with HOME set to "/home/me"
  // becomes "/home/me/a.cue".
  if (path.rfind("~/", 0) == 0) {
    const char* home = std::getenv("HOME");
    if (home != nullptr) return std::string(home) + path.substr(1);
  }
  if (path.empty() || path.front() == '/') return path;
  return settingsDirectory() + "/" + path;
}

}  // namespace

void setDriveDiscovery(DriveDiscovery newDiscovery) { discovery = std::move(newDiscovery); }

void useDiscImage(const std::string& path) { discImage = path; }

std::unique_ptr<DriveSource> makeDriveFor(const std::string& deviceType, std::string& setting) {
  const bool standard = strcasecmp(deviceType.c_str(), "cdaudio") == 0;
  char value[1024];
  // The empty default makes an unconfigured type return nullptr below, while "cdaudio" always has
  // a source.
  GetPrivateProfileString("mci", deviceType.c_str(), standard ? "auto" : "", value, sizeof value, "system.ini");
  setting = value;
  // The override is written into setting as well, so the caller sees the source really used.
  if (standard && !discImage.empty()) setting = "image:" + discImage;
  if (setting.empty()) return nullptr;

  // Prefixes match in either case. A device name is passed on as written; only image and virtual
  // paths are resolved.
  if (startsWith(setting, "drive:")) return std::make_unique<RealDrive>(setting.substr(6), makeAudioSink());
  if (startsWith(setting, "image:")) {
    return std::make_unique<ImageDrive>(resolvePath(setting.substr(6)), makeAudioSink());
  }
  if (startsWith(setting, "virtual:")) {
    return std::make_unique<VirtualDrive>(resolvePath(setting.substr(8)), makeAudioSink());
  }
  if (strcasecmp(setting.c_str(), "auto") != 0) {
    platform::report("system.ini [mci] %s=%s: unknown source, using auto", deviceType.c_str(),
                     setting.c_str());
  }
  return makeAuto();
}

}  // namespace platform::media
