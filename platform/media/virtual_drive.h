#pragma once
// The virtual drive: a disc described by a text file (disc_text.h), or the built-in demo disc when
// it has no file. It plays a quiet sine tone of its own pitch for each track.
//
// A missing, empty or unreadable file is an empty drive (an unreadable one prints a one-line reason
// on standard error). Opening the door removes the disc; closing it reads the file again.
#include "media/streaming_drive.h"

namespace platform::media {

class VirtualDrive final : public StreamingDrive {
 public:
  // An empty path serves the demo disc.
  VirtualDrive(std::string path, std::unique_ptr<AudioSink> sink);
  ~VirtualDrive() override { stopReading(); }

  Tray tray() override;
  const Toc& toc() const override { return toc_; }
  bool setDoor(bool open) override;
  std::string problem() const override { return problem_; }

  // Test hooks: a disc from a description, or none, behind a closed door.
  void insert(const std::string& description);
  void remove();

  // The pitch of a track's tone in Hz.
  static double toneFrequency(int track);

 protected:
  bool readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) override;

 private:
  void load();
  void loadText(const std::string& text, const std::string& origin);

  std::string path_;
  std::string problem_;
  bool doorOpen_ = false;
  Toc toc_;
};

}  // namespace platform::media
