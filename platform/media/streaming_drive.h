#pragma once
// The play head shared by every drive source: a reader thread reads audio frames from the disc
// through readFrames() into a queue (frame_reader.h); the message loop applies the gain of
// auxiliary device 0 and hands the samples to an AudioSink. The position is the play's start
// plus what the sink has played.
#include <memory>

#include "media/audio_sink.h"
#include "media/drive_source.h"
#include "media/frame_reader.h"

namespace platform::media {

class StreamingDrive : public DriveSource {
 public:
  // chunk: frames per read (a real drive prefers larger reads).
  StreamingDrive(std::unique_ptr<AudioSink> sink, std::uint32_t chunk = 8);
  ~StreamingDrive() override;

  bool play(std::uint32_t from, std::uint32_t to) override;
  void stop() override;
  void seek(std::uint32_t address) override;
  std::uint32_t position() override;
  bool playing() override;
  PlayEnd takeFinished() override;
  std::uint32_t service() override;

  // How far the reader reads ahead of what is heard.
  static constexpr std::uint32_t kReadAheadFrames = 3 * kFramesPerSecond;

 protected:
  // Fills out with `count` frames of interleaved 16-bit stereo audio (588 sample frames each)
  // from address on. False on a read error (the play then ends early, as a failure). Runs on the
  // reader thread, never while the source changes its disc: every change of disc goes through
  // resetHead() (or stop()) first.
  virtual bool readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) = 0;
  // Drops the play and puts the head at address without touching the sink's stream (for sources
  // whose disc goes away). Returns with no read in progress.
  void resetHead(std::uint32_t address);
  // Ends the reader; a derived class calls it first thing in its destructor, before the state
  // readFrames() uses goes away.
  void stopReading();

 private:
  Rendered render(std::int16_t* out, std::size_t frames);
  void update();
  void dropQuietEnd();

  std::unique_ptr<AudioSink> sink_;
  FrameReader reader_;
  bool playing_ = false;
  PlayEnd finished_ = PlayEnd::None;
  bool readFailed_ = false;       // the reader hit audio it couldn't read
  bool quietEndDue_ = false;      // a play without audio, to be reported at the next service
  std::uint32_t head_ = 0;        // position while not playing
  std::uint32_t playStart_ = 0;   // where the current stream began
  std::uint32_t playEnd_ = 0;
};

}  // namespace platform::media
