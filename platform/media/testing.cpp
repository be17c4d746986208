/*
 * Puts test discs into virtual drives and writes synthetic disc images. Insert, remove and door
 * calls resolve the device type to a drive slot and act only if its drive is a VirtualDrive, else
 * return false. The image writer uses no drive: it fills a sheet and a sample file whose frame
 * positions must agree.
 */
#include "media/testing.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "media/aux_volume.h"
#include "media/drives.h"
#include "media/toc.h"
#include "media/virtual_drive.h"

namespace platform::media::testing {
namespace {

// A type without a slot gets one through acquireDrive. The slot keeps ownership of the drive; null
// means no slot or another kind of drive.
VirtualDrive* virtualDrive(const std::string& deviceType) {
  DriveSlot* slot = findDrive(deviceType);
  if (slot == nullptr) slot = acquireDrive(deviceType);
  return slot == nullptr ? nullptr : dynamic_cast<VirtualDrive*>(slot->drive.get());
}

// 4500 is 60 * 75 frames: 5000 gives 1 minute, the 500 left give 6 seconds, and 5000 % 75 gives
// 50, so "01:06:50".
std::string msf(std::uint32_t frames) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", frames / 4500, frames % 4500 / 75, frames % 75);
  return text;
}

}  // namespace

void reset() {
  resetDevices();
  resetDrives();
  resetCdAudioVolume();
}

// Qualified because the bare name would find this function and recurse.
void hideAuxDevices() { platform::media::hideAuxDevices(); }

bool insertDisc(const std::string& description, const std::string& deviceType) {
  VirtualDrive* drive = virtualDrive(deviceType);
  if (drive != nullptr) drive->insert(description);
  return drive != nullptr;
}

bool removeDisc(const std::string& deviceType) {
  VirtualDrive* drive = virtualDrive(deviceType);
  if (drive != nullptr) drive->remove();
  return drive != nullptr;
}

bool setDoor(bool open, const std::string& deviceType) {
  VirtualDrive* drive = virtualDrive(deviceType);
  return drive != nullptr && drive->setDoor(open);
}

std::string makeCueImage(const std::string& directory, const std::vector<double>& trackSeconds,
                         const std::string& name) {
  const std::string bin = directory + "/" + name + ".bin";
  const std::string cue = directory + "/" + name + ".cue";
  std::ofstream data(bin, std::ios::binary);
  std::ofstream sheet(cue, std::ios::binary);
  sheet << "REM generated test disc\nFILE \"" << name << ".bin\" BINARY\n";
  std::uint32_t frame = 0;
  for (std::size_t t = 0; t < trackSeconds.size(); ++t) {
    // Rounded to whole frames (1.5 s is 112.5, so 113); the same count sizes the samples and moves
    // the next INDEX, which keeps sheet and data in step.
    const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(trackSeconds[t] * kFramesPerSecond));
    char header[64];
    std::snprintf(header, sizeof header, "  TRACK %02zu AUDIO\n    INDEX 01 ", t + 1);
    sheet << header << msf(frame) << "\n";
    // Saw waves of a different period per track, the right channel inverted and halved, so a
    // wrong track, a swapped channel or a lost gain each show in the samples.
    const int period = 50 + 13 * static_cast<int>(t);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * kSamplesPerFrame * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
      int phase = static_cast<int>(i % period);
      // With period 50, left climbs from -16000 at phase 0 to 15360 at phase 49.
      auto left = static_cast<std::int16_t>((phase * 2 - period) * 16000 / period);
      samples[2 * i] = left;
      samples[2 * i + 1] = static_cast<std::int16_t>(-left / 2);
    }
    data.write(reinterpret_cast<const char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
    frame += frames;
  }
  // Closing flushes, so a late write error also shows in the check below.
  data.close();
  sheet.close();
  return data && sheet ? cue : std::string();
}

}  // namespace platform::media::testing
