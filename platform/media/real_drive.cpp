#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cstdio>
#include <cstring>

#include "media/cdio_drive.h"
#include "platform/kernel.h"

namespace platform::media {
namespace {

constexpr std::uint64_t kLookIntervalMs = 1000;

// Paranoia reports its progress (verified, retried, skipped); playback has no use for it.
void ignoreProgress(long, paranoia_cb_mode_t) {}

}  // namespace

RealDrive::RealDrive(std::string device, std::unique_ptr<AudioSink> sink)
    : StreamingDrive(std::move(sink), 25), device_(std::move(device)) {
  captureCdioLog();
  refresh();
}

RealDrive::~RealDrive() {
  resetHead(0);
  close();
}

bool RealDrive::usable(const std::string& device, std::string& reason) {
  captureCdioLog();
  takeCdioMessage();
  CdioHandle cdio(cdio_open(device.c_str(), DRIVER_DEVICE));
  reason = takeCdioMessage();
  if (!cdio && reason.empty()) reason = "cannot open the drive";
  return cdio != nullptr;
}

void RealDrive::report(const std::string& reason) {
  if (reason == lastReason_) return;
  lastReason_ = reason;
  if (!reason.empty()) std::fprintf(stderr, "vorn: CD drive %s: %s\n", device_.c_str(), reason.c_str());
}

void RealDrive::close() {
  if (paranoia_ != nullptr) cdio_paranoia_free(paranoia_);
  if (cdda_ != nullptr) cdio_cddap_close_no_free_cdio(cdda_);
  paranoia_ = nullptr;
  cdda_ = nullptr;
  nextRead_ = UINT32_MAX;
  cdio_.reset();
}

void RealDrive::refresh() {
  std::uint64_t now = clock::nowMs();
  if (looked_ && now - lastLookMs_ < kLookIntervalMs) return;
  looked_ = true;
  lastLookMs_ = now;
  if (playing()) return;  // a playing drive holds its disc

  if (!cdio_) {
    takeCdioMessage();
    cdio_.reset(cdio_open(device_.c_str(), DRIVER_DEVICE));
    if (!cdio_) {
      std::string why = takeCdioMessage();
      report(why.empty() ? "cannot open the drive" : why);
      toc_ = Toc{};
      tray_ = Tray::Empty;
      return;
    }
  } else if (cdio_get_media_changed(cdio_.get()) == 1) {
    // The driver caches the table of contents; a fresh handle reads the new disc's.
    close();
    looked_ = false;
    refresh();
    return;
  }
  if (mmc_get_tray_status(cdio_.get()) == 1) {
    if (tray_ != Tray::Open) resetHead(0);
    tray_ = Tray::Open;
    toc_ = Toc{};
    close();
    return;
  }
  Toc fresh = readToc(cdio_.get());
  takeCdioMessage();
  if (!(fresh == toc_)) {
    resetHead(fresh.empty() ? 0 : fresh.tracks.front().start);
    toc_ = std::move(fresh);
    if (paranoia_ != nullptr || cdda_ != nullptr) {
      // A new disc: paranoia must read the new table of contents.
      if (paranoia_ != nullptr) cdio_paranoia_free(paranoia_);
      if (cdda_ != nullptr) cdio_cddap_close_no_free_cdio(cdda_);
      paranoia_ = nullptr;
      cdda_ = nullptr;
    }
  }
  if (toc_.empty()) {
    // No disc: drop the handle so the next look reads whatever comes in afresh.
    close();
  }
  tray_ = toc_.empty() ? Tray::Empty : Tray::Loaded;
  report({});
}

Tray RealDrive::tray() {
  refresh();
  return tray_;
}

bool RealDrive::setDoor(bool open) {
  resetHead(0);
  close();
  toc_ = Toc{};
  driver_id_t driver = DRIVER_DEVICE;
  driver_return_code_t result = open ? cdio_eject_media_drive(device_.c_str())
                                     : cdio_close_tray(device_.c_str(), &driver);
  takeCdioMessage();
  tray_ = open ? Tray::Open : Tray::Empty;
  looked_ = false;
  if (!open) refresh();
  return result == DRIVER_OP_SUCCESS;
}

bool RealDrive::openParanoia() {
  if (paranoia_ != nullptr) return true;
  if (!cdio_) return false;
  cdda_ = cdio_cddap_identify_cdio(cdio_.get(), CDDA_MESSAGE_FORGETIT, nullptr);
  if (cdda_ == nullptr || cdio_cddap_open(cdda_) != 0) {
    if (cdda_ != nullptr) cdio_cddap_close_no_free_cdio(cdda_);
    cdda_ = nullptr;
    report("cannot read audio from the drive");
    return false;
  }
  paranoia_ = cdio_paranoia_init(cdda_);
  if (paranoia_ == nullptr) return false;
  // Verify overlapping reads, but never stall playback retrying a scratch forever.
  cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  nextRead_ = UINT32_MAX;
  return true;
}

bool RealDrive::readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) {
  if (address < CDIO_PREGAP_SECTORS || !openParanoia()) return false;
  if (address != nextRead_) {
    cdio_paranoia_seek(paranoia_, static_cast<int32_t>(address - CDIO_PREGAP_SECTORS), SEEK_SET);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int16_t* samples = cdio_paranoia_read(paranoia_, ignoreProgress);
    if (samples == nullptr) {
      nextRead_ = UINT32_MAX;
      return false;
    }
    std::memcpy(out + static_cast<std::size_t>(i) * kSamplesPerFrame * 2, samples, CDIO_CD_FRAMESIZE_RAW);
  }
  nextRead_ = address + count;
  return true;
}

}  // namespace platform::media
