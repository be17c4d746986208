#include <cdio/cdio.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>

#include "media/cdio_drive.h"
#include "media/sheet_files.h"

namespace platform::media {
namespace {

bool hasExtension(const std::string& path, const char* extension) {
  std::string actual = std::filesystem::path(path).extension().string();
  return strcasecmp(actual.c_str(), extension) == 0;
}

CdIo_t* openImage(const std::string& path) {
  if (hasExtension(path, ".cue")) return cdio_open_cue(path.c_str());
  if (hasExtension(path, ".toc")) return cdio_open_cdrdao(path.c_str());
  if (hasExtension(path, ".nrg")) return cdio_open_nrg(path.c_str());
  return cdio_open(path.c_str(), DRIVER_UNKNOWN);
}

}  // namespace

ImageDrive::ImageDrive(std::string path, std::unique_ptr<AudioSink> sink)
    : StreamingDrive(std::move(sink)), path_(std::move(path)) {
  load();
}

void ImageDrive::load() {
  cdio_.reset();
  sheet_.reset();
  toc_ = Toc{};
  captureCdioLog();
  takeCdioMessage();
  std::string reason;
  auto sheet = std::make_unique<SheetCopy>();
  const bool isSheet = hasExtension(path_, ".cue") || hasExtension(path_, ".toc");
  if (!isSheet || sheet->prepare(path_, reason)) {
    cdio_.reset(openImage(isSheet ? sheet->path() : path_));
    if (cdio_) {
      toc_ = readToc(cdio_.get());
      if (toc_.empty()) reason = "no usable table of contents (no tracks, or tracks out of order)";
    } else {
      reason = takeCdioMessage();
      if (reason.empty()) reason = "not a disc image libcdio can read";
    }
  }
  if (toc_.empty()) {
    cdio_.reset();
    sheet.reset();
    std::fprintf(stderr, "vorn: disc image %s: %s\n", path_.c_str(), reason.c_str());
  }
  sheet_ = std::move(sheet);
  resetHead(toc_.empty() ? 0 : toc_.tracks.front().start);
}

Tray ImageDrive::tray() {
  if (doorOpen_) return Tray::Open;
  return toc_.empty() ? Tray::Empty : Tray::Loaded;
}

bool ImageDrive::setDoor(bool open) {
  if (open == doorOpen_) return true;
  doorOpen_ = open;
  if (open) {
    resetHead(0);
    cdio_.reset();
    sheet_.reset();
    toc_ = Toc{};
  } else {
    load();
  }
  return true;
}

bool ImageDrive::readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) {
  if (!cdio_ || address < CDIO_PREGAP_SECTORS) return false;
  lsn_t lsn = static_cast<lsn_t>(address - CDIO_PREGAP_SECTORS);
  return cdio_read_audio_sectors(cdio_.get(), out, lsn, count) == DRIVER_OP_SUCCESS;
}

}  // namespace platform::media
