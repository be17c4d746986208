// The auxiliary audio devices: 0 is the gain of digital CD playback, the ALSA mixer's playback
// controls follow.
#include "media/aux_volume.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "media/alsa_mixer.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"

namespace platform::media {
namespace {

constexpr std::uint32_t kFullVolume = 0xFFFFFFFFu;
std::uint32_t cdVolume = kFullVolume;
// True once cdVolume holds the value to use, so the file is read at most once until a reset.
bool cdVolumeRead = false;
bool devicesHidden = false;

// The CD Audio gain lives in system.ini, [aux] cdaudio, so that it outlasts the run.
constexpr const char* kVolumeSection = "aux";
constexpr const char* kVolumeKey = "cdaudio";

std::uint32_t storedCdVolume() {
  if (!cdVolumeRead) {
    cdVolumeRead = true;
    char text[16];
    GetPrivateProfileString(kVolumeSection, kVolumeKey, "", text, sizeof text, "system.ini");
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 16);
    // The whole text must parse as hexadecimal: "80008000" is about half volume on both sides,
    // while an empty entry or "80x" gives full volume.
    cdVolume = text[0] != '\0' && *end == '\0' ? static_cast<std::uint32_t>(value) : kFullVolume;
  }
  return cdVolume;
}

void storeCdVolume(std::uint32_t volume) {
  cdVolume = volume;
  // Without this the next query would read the file again and, if the write had failed, lose the
  // new volume.
  cdVolumeRead = true;
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(volume));
  WritePrivateProfileString(kVolumeSection, kVolumeKey, text, "system.ini");
}

AlsaMixer& mixer() {
  // Opened on the first call that needs it and kept for the rest of the run.
  static const std::unique_ptr<AlsaMixer> instance = std::make_unique<AlsaMixer>();
  return *instance;
}

}  // namespace

std::uint32_t cdAudioVolume() { return storedCdVolume(); }

// The file is left alone: the next query reads it again, so a stored gain comes back.
void resetCdAudioVolume() {
  cdVolume = kFullVolume;
  cdVolumeRead = false;
  devicesHidden = false;
}

// Brings the device count to 0, so the calls below refuse every id; cdAudioVolume still answers.
void hideAuxDevices() { devicesHidden = true; }

}  // namespace platform::media

using namespace platform::media;

// The CD device counts even without a mixer. While devices are hidden, the mixer is not opened for
// this.
UINT auxGetNumDevs() { return devicesHidden ? 0 : 1 + static_cast<UINT>(mixer().count()); }

UINT auxGetDevCaps(UINT device, AUXCAPS* caps, UINT size) {
  if (caps == nullptr || size < sizeof(AUXCAPS)) return MMSYSERR_INVALPARAM;
  if (device >= auxGetNumDevs()) return MMSYSERR_BADDEVICEID;
  std::memset(caps, 0, sizeof(AUXCAPS));
  caps->vDriverVersion = 0x0100;
  caps->dwSupport = AUXCAPS_VOLUME | AUXCAPS_LRVOLUME;
  // Device 1 is mixer control 0, since id 0 is the CD gain.
  const std::string name = device == 0 ? std::string("CD Audio") : mixer().name(static_cast<int>(device) - 1);
  // The cleared structure supplies the terminator, as strncpy adds none when it cuts a long name.
  std::strncpy(caps->szPname, name.c_str(), MAXPNAMELEN - 1);
  caps->wTechnology = device == 0 ? AUXCAPS_CDAUDIO : AUXCAPS_AUXIN;
  return MMSYSERR_NOERROR;
}

UINT auxGetVolume(UINT device, DWORD* volume) {
  if (volume == nullptr) return MMSYSERR_INVALPARAM;
  if (device >= auxGetNumDevs()) return MMSYSERR_BADDEVICEID;
  if (device == 0) {
    *volume = storedCdVolume();
    return MMSYSERR_NOERROR;
  }
  if (device >= auxGetNumDevs()) return MMSYSERR_BADDEVICEID;
  std::uint32_t value = 0;
  // A failed read leaves the caller's volume unchanged.
  if (!mixer().volume(static_cast<int>(device) - 1, value)) return MMSYSERR_ERROR;
  *volume = value;
  return MMSYSERR_NOERROR;
}

UINT auxSetVolume(UINT device, DWORD volume) {
  // This bound also keeps device - 1 within the mixer's list.
  if (device >= auxGetNumDevs()) return MMSYSERR_BADDEVICEID;
  if (device == 0) {
    storeCdVolume(volume);
    return MMSYSERR_NOERROR;
  }
  if (device >= auxGetNumDevs()) return MMSYSERR_BADDEVICEID;
  return mixer().setVolume(static_cast<int>(device) - 1, volume) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}
