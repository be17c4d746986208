#pragma once
// Drive sources through libcdio: a disc image (cue sheet, cdrdao TOC, Nero) and a real drive.
//
// A source that can't be opened is an empty drive; the reason goes to standard error as one line
// (once per distinct reason).
#include <cstdint>

#include "media/cdio_handle.h"
#include "media/cue_image.h"
#include "media/sheet_files.h"
#include "media/streaming_drive.h"

typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct cdrom_paranoia_s cdrom_paranoia_t;

namespace platform::media {

struct CddaCloser {
  void operator()(cdrom_drive_t* drive) const;
};
struct ParanoiaFreer {
  void operator()(cdrom_paranoia_t* paranoia) const;
};

// A disc image: a cue sheet (cue_image.h), or a cdrdao TOC or Nero image read with libcdio. It has
// no tray; the door is simulated: opening it removes the disc, closing it (also on an empty drive)
// reads the image again.
class ImageDrive final : public StreamingDrive {
 public:
  ImageDrive(std::string path, std::unique_ptr<AudioSink> sink);
  ~ImageDrive() override { stopReading(); }

  Tray tray() override;
  const Toc& toc() const override { return toc_; }
  CDTEXTINFO cdText() override;
  bool setDoor(bool open) override;
  std::string problem() const override { return problem_; }

 protected:
  bool readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) override;

 private:
  void load();
  bool loadCdio(std::string& reason);

  std::string path_;
  std::unique_ptr<CueImage> cue_;
  CdioHandle cdio_;
  std::string problem_;
  Toc toc_;
  bool doorOpen_ = false;
};

// A real drive: TOC and tray through libcdio, audio through libcdio-paranoia on the reader thread.
// The drive is looked at no more than once a second, and never while it plays; a new disc is
// noticed by its changed table of contents. A frame paranoia can't read is played as silence;
// three seconds of them in a row end the play as a failure.
class RealDrive final : public StreamingDrive {
 public:
  RealDrive(std::string device, std::unique_ptr<AudioSink> sink);
  ~RealDrive() override;

  Tray tray() override;
  const Toc& toc() const override { return toc_; }
  CDTEXTINFO cdText() override;
  bool setDoor(bool open) override;

  std::string problem() const override { return lastReason_; }

  // True when device can be opened as a CD drive at all; otherwise reason says why.
  static bool usable(const std::string& device, std::string& reason);

 protected:
  bool readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) override;

 private:
  void refresh();
  void close();
  void closeParanoia();
  bool openParanoia();
  void report(const std::string& reason);

  std::string device_;
  // Declared in the order they are made: each is freed before the one it reads through.
  CdioHandle cdio_;
  std::unique_ptr<cdrom_drive_t, CddaCloser> cdda_;
  std::unique_ptr<cdrom_paranoia_t, ParanoiaFreer> paranoia_;
  std::uint32_t nextRead_ = UINT32_MAX;  // where paranoia's read pointer stands
  std::uint32_t unreadable_ = 0;         // frames in a row paranoia couldn't read
  Toc toc_;
  Tray tray_ = Tray::Empty;
  bool looked_ = false;
  std::uint64_t lastLookMs_ = 0;
  std::string lastReason_;
};

}  // namespace platform::media
