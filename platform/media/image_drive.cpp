/*
 * Serves a disc image file as a drive: cue sheets through CueImage, other images through libcdio.
 * load() starts from an empty state and on success leaves either cue_ or cdio_ set, and cdText and
 * readFrames choose their path by testing cue_. Opening the door drops the image and closing it
 * loads the file again, so a changed file is picked up then.
 */
#include <cdio/cdio.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>

#include "kernel/diagnostics.h"
#include "media/cd_text.h"
#include "media/cdio_drive.h"
#include "media/regular_file.h"
#include "media/sheet_files.h"

namespace platform::media {
namespace {

bool hasExtension(const std::string& path, const char* extension) {
  std::string actual = std::filesystem::path(path).extension().string();
  return strcasecmp(actual.c_str(), extension) == 0;
}

// The extension picks the libcdio driver for .toc and .nrg; for other names libcdio detects the
// format.
CdIo_t* openImage(const std::string& path) {
  if (hasExtension(path, ".toc")) return cdio_open_cdrdao(path.c_str());
  if (hasExtension(path, ".nrg")) return cdio_open_nrg(path.c_str());
  return cdio_open(path.c_str(), DRIVER_UNKNOWN);
}

}  // namespace

ImageDrive::ImageDrive(std::string path, std::unique_ptr<AudioSink> sink)
    : StreamingDrive(std::move(sink)), path_(std::move(path)) {
  load();
}

bool ImageDrive::loadCdio(std::string& reason) {
  captureCdioLog();
  takeCdioMessage();
  SheetCopy sheet;
  // Only a .toc sheet is prepared as a copy; for other images path() is empty and the file itself
  // is opened.
  if (hasExtension(path_, ".toc") && !sheet.prepare(path_, reason)) return false;
  // The copy has done its work once libcdio has read it (see sheet_files.h).
  cdio_.reset(openImage(sheet.path().empty() ? path_ : sheet.path()));
  if (!cdio_) {
    reason = takeCdioMessage();
    if (reason.empty()) reason = "not a disc image libcdio can read";
    return false;
  }
  toc_ = readToc(cdio_.get());
  if (toc_.empty()) reason = "no usable table of contents (no tracks, or tracks out of order)";
  return !toc_.empty();
}

void ImageDrive::load() {
  // The head is reset before the handles go, because readFrames works on them; keep this order.
  resetHead(0);
  cdio_.reset();
  cue_.reset();
  toc_ = Toc{};
  std::string reason;
  bool loaded = false;
  // Nothing but a regular file is opened, whatever its name says.
  if (openRegularFile(path_, reason)) {
    if (hasExtension(path_, ".cue")) {
      // Built in a local, so cue_ stays null when the sheet fails to load.
      auto cue = std::make_unique<CueImage>();
      loaded = cue->load(path_, reason);
      if (loaded) {
        toc_ = cue->toc();
        cue_ = std::move(cue);
      }
    } else {
      loaded = loadCdio(reason);
    }
  }
  if (!loaded) {
    // loadCdio can fail with the image already open, when its table of contents is empty, so the
    // handle is dropped here.
    cdio_.reset();
    toc_ = Toc{};
    problem_ = reason;
    platform::report("disc image %s: %s", path_.c_str(), reason.c_str());
  } else {
    problem_.clear();
  }
  resetHead(toc_.empty() ? 0 : toc_.tracks.front().start);
}

Tray ImageDrive::tray() {
  if (doorOpen_) return Tray::Open;
  return toc_.empty() ? Tray::Empty : Tray::Loaded;
}

CDTEXTINFO ImageDrive::cdText() {
  if (tray() != Tray::Loaded) return {};
  // A cue sheet's PERFORMER and TITLE lines are kept in the table of contents.
  if (cue_) return cdTextOf(toc_);
  return readCdText(cdio_.get(), toc_.trackCount());
}

bool ImageDrive::setDoor(bool open) {
  resetHead(0);
  doorOpen_ = open;
  if (open) {
    cdio_.reset();
    cue_.reset();
    toc_ = Toc{};
  } else {
    load();
  }
  // True even when the reload failed; the caller learns that from tray() and problem().
  return true;
}

bool ImageDrive::readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) {
  if (cue_) return cue_->read(address, count, out);
  // libcdio counts sectors from the end of the 150-frame pregap, so address 150 is sector 0. A
  // lower address would wrap in the unsigned subtraction.
  if (!cdio_ || address < CDIO_PREGAP_SECTORS) return false;
  lsn_t lsn = static_cast<lsn_t>(address - CDIO_PREGAP_SECTORS);
  return cdio_read_audio_sectors(cdio_.get(), out, lsn, count) == DRIVER_OP_SUCCESS;
}

}  // namespace platform::media
