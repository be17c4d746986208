#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cstdio>
#include <cstring>

#include "kernel/diagnostics.h"
#include "media/cd_text.h"
#include "media/cdio_drive.h"
#include "platform/kernel.h"

namespace platform::media {
namespace {

constexpr std::uint64_t kLookIntervalMs = 1000;
// A scratch is skipped as silence; this many unreadable frames in a row are no longer a scratch.
constexpr std::uint32_t kMaxUnreadableFrames = 3 * kFramesPerSecond;

// Paranoia reports its progress (verified, retried, skipped); playback has no use for it.
void ignoreProgress(long, paranoia_cb_mode_t) {}

}  // namespace

void CddaCloser::operator()(cdrom_drive_t* drive) const { cdio_cddap_close_no_free_cdio(drive); }
void ParanoiaFreer::operator()(cdrom_paranoia_t* paranoia) const { cdio_paranoia_free(paranoia); }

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
  if (!reason.empty()) platform::report("CD drive %s: %s", device_.c_str(), reason.c_str());
}

void RealDrive::closeParanoia() {
  paranoia_.reset();
  cdda_.reset();
  nextRead_ = UINT32_MAX;
}

void RealDrive::close() {
  closeParanoia();
  cdio_.reset();
}

CDTEXTINFO RealDrive::cdText() {
  if (tray() != Tray::Loaded) return {};
  // libcdio reads the lead-in once and keeps it with the handle, which a new disc replaces.
  return readCdText(cdio_.get(), toc_.trackCount());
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
  trimSessionGap(fresh);
  takeCdioMessage();
  if (!(fresh == toc_)) {
    resetHead(fresh.empty() ? 0 : fresh.tracks.front().start);
    toc_ = std::move(fresh);
    // A new disc: paranoia must read the new table of contents.
    closeParanoia();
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
  resetHead(toc_.empty() ? 0 : toc_.tracks.front().start);
  // Our own handles would keep the tray locked.
  close();
  driver_id_t driver = DRIVER_DEVICE;
  driver_return_code_t result = open ? cdio_eject_media_drive(device_.c_str())
                                     : cdio_close_tray(device_.c_str(), &driver);
  std::string why = takeCdioMessage();
  looked_ = false;
  if (result != DRIVER_OP_SUCCESS) {
    // Refused (the disc is mounted or locked): the disc stays where it is.
    report(why.empty() ? "the drive refused to move its tray" : why);
    refresh();
    return false;
  }
  toc_ = Toc{};
  tray_ = open ? Tray::Open : Tray::Empty;
  if (!open) refresh();
  return true;
}

bool RealDrive::openParanoia() {
  if (paranoia_) return true;
  if (!cdio_) return false;
  cdda_.reset(cdio_cddap_identify_cdio(cdio_.get(), CDDA_MESSAGE_FORGETIT, nullptr));
  if (!cdda_ || cdio_cddap_open(cdda_.get()) != 0) {
    cdda_.reset();
    return false;
  }
  paranoia_.reset(cdio_paranoia_init(cdda_.get()));
  if (!paranoia_) {
    cdda_.reset();
    return false;
  }
  // Verify overlapping reads, but never stall playback retrying a scratch forever.
  cdio_paranoia_modeset(paranoia_.get(), PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  nextRead_ = UINT32_MAX;
  unreadable_ = 0;
  return true;
}

// Runs on the reader thread; the loop leaves the handles alone while a play runs (refresh() waits
// for the play to end, every other change stops the reader first).
bool RealDrive::readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) {
  if (address < CDIO_PREGAP_SECTORS || !openParanoia()) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int16_t* to = out + static_cast<std::size_t>(i) * kSamplesPerFrame * 2;
    if (address + i != nextRead_) {
      cdio_paranoia_seek(paranoia_.get(), static_cast<int32_t>(address + i - CDIO_PREGAP_SECTORS), SEEK_SET);
    }
    std::int16_t* samples = cdio_paranoia_read(paranoia_.get(), ignoreProgress);
    nextRead_ = address + i + 1;
    if (samples == nullptr) {
      // Skip what can't be read; the next read seeks past it.
      nextRead_ = UINT32_MAX;
      if (++unreadable_ >= kMaxUnreadableFrames) return false;
      std::memset(to, 0, CDIO_CD_FRAMESIZE_RAW);
      continue;
    }
    unreadable_ = 0;
    std::memcpy(to, samples, CDIO_CD_FRAMESIZE_RAW);
  }
  return true;
}

}  // namespace platform::media
