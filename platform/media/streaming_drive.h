#pragma once
// The play head shared by every drive source: reads audio frames from the disc through
// readFrames(), applies the gain of auxiliary device 0 and hands the samples to an AudioSink. The
// position is the play's start plus what the sink has played.
#include <memory>
#include <vector>

#include "media/audio_sink.h"
#include "media/drive_source.h"

namespace platform::media {

class StreamingDrive : public DriveSource {
 public:
  explicit StreamingDrive(std::unique_ptr<AudioSink> sink);
  ~StreamingDrive() override;

  bool play(std::uint32_t from, std::uint32_t to) override;
  void stop() override;
  void seek(std::uint32_t address) override;
  std::uint32_t position() override;
  bool playing() override;
  bool takeFinished() override;
  std::uint32_t service() override;

 protected:
  // Fills out with `count` frames of interleaved 16-bit stereo audio (588 sample frames each)
  // from address on. False on a read error (the play then ends early).
  virtual bool readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) = 0;
  // How many frames to read at once (a real drive prefers larger reads).
  virtual std::uint32_t readChunk() const { return 8; }
  // Drops the play and puts the head at address without touching the sink's stream (for sources
  // whose disc goes away).
  void resetHead(std::uint32_t address);

 private:
  std::size_t render(std::int16_t* out, std::size_t frames);
  void update();

  std::unique_ptr<AudioSink> sink_;
  bool playing_ = false;
  bool finished_ = false;
  std::uint32_t head_ = 0;        // position while not playing
  std::uint32_t playStart_ = 0;   // where the current stream began
  std::uint32_t playEnd_ = 0;
  std::uint32_t readNext_ = 0;    // next frame to read from the disc
  std::vector<std::int16_t> buffer_;  // frames read and not yet rendered
  std::size_t bufferPos_ = 0;         // in samples (two per sample frame)
};

}  // namespace platform::media
