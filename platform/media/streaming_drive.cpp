/*
 * Plays a range of disc frames by letting the sink pull samples through render(), which takes them
 * from the reader and applies the volume. The end of a play is noticed by polling: playing(),
 * takeFinished() and service() go through update(), which compares the sink's progress with the
 * range. The result waits in finished_ until takeFinished() hands it out once. Where both are
 * stopped, the sink goes before the reader it pulls from.
 */
#include "media/streaming_drive.h"

#include <algorithm>

#include "media/aux_volume.h"

namespace platform::media {

StreamingDrive::StreamingDrive(std::unique_ptr<AudioSink> sink, std::uint32_t chunk)
    : sink_(std::move(sink)),
      reader_([this](std::uint32_t address, std::uint32_t count,
                     std::int16_t* out) { return readFrames(address, count, out); },
              chunk, kReadAheadFrames) {}

StreamingDrive::~StreamingDrive() {
  if (sink_) sink_->stop();
  reader_.stop();
}

void StreamingDrive::stopReading() { reader_.stop(); }

bool StreamingDrive::play(std::uint32_t from, std::uint32_t to) {
  const Toc& disc = toc();
  if (disc.empty()) return false;
  std::uint32_t start = disc.firstAudioFrom(from);
  std::uint32_t end = std::min(to, disc.audioRunEnd(start));
  sink_->stop();
  reader_.stop();
  readFailed_ = false;
  if (start >= end) {
    // Nothing to hear: the play is over as soon as the drive next looks, unless it is stopped
    // before then (the Stop command plays and stops at once).
    playing_ = false;
    head_ = std::max(from, to);
    finished_ = PlayEnd::Succeeded;
    quietEndDue_ = true;
    return true;
  }
  quietEndDue_ = false;
  playStart_ = start;
  playEnd_ = end;
  head_ = start;
  playing_ = true;
  finished_ = PlayEnd::None;
  reader_.start(start, end);
  sink_->start([this](std::int16_t* out, std::size_t frames) { return render(out, frames); });
  return true;
}

void StreamingDrive::stop() {
  dropQuietEnd();
  if (!playing_) return;
  // Must come before playing_ is cleared and the sink stopped: position() asks the sink only
  // during a play.
  head_ = position();
  playing_ = false;
  sink_->stop();
  reader_.stop();
}

void StreamingDrive::seek(std::uint32_t address) {
  stop();
  // Set after stop(), which would otherwise overwrite it with the position reached.
  head_ = address;
}

void StreamingDrive::dropQuietEnd() {
  // Only a play without audio is taken back here; the pending result of a real play stays for
  // takeFinished().
  if (!quietEndDue_) return;
  quietEndDue_ = false;
  finished_ = PlayEnd::None;
}

void StreamingDrive::resetHead(std::uint32_t address) {
  quietEndDue_ = false;
  playing_ = false;
  finished_ = PlayEnd::None;
  sink_->stop();
  reader_.stop();
  head_ = address;
}

std::uint32_t StreamingDrive::position() {
  if (!playing_) return head_;
  // Rounds down to whole frames: 44100 samples played are 75 frames, so a play from 150 stands at
  // 225.
  std::uint64_t heard = sink_->played() / kSamplesPerFrame;
  std::uint64_t at = playStart_ + heard;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(at, playEnd_));
}

void StreamingDrive::update() {
  if (!playing_) return;
  // Everything heard is as good as the sink's own end: no need to wait for one more sample.
  const std::uint64_t total = static_cast<std::uint64_t>(playEnd_ - playStart_) * kSamplesPerFrame;
  if (sink_->played() >= total || sink_->finished()) {
    // After a read failure the head stays where the sound ended, so position() is asked while
    // playing_ is still true.
    head_ = readFailed_ ? position() : playEnd_;
    playing_ = false;
    finished_ = readFailed_ ? PlayEnd::Failed : PlayEnd::Succeeded;
    reader_.stop();
  }
}

bool StreamingDrive::playing() {
  update();
  return playing_;
}

PlayEnd StreamingDrive::takeFinished() {
  // Held back until service() clears the flag, which leaves stop() the chance to drop it first.
  if (quietEndDue_) return PlayEnd::None;
  update();
  PlayEnd was = finished_;
  finished_ = PlayEnd::None;
  return was;
}

std::uint32_t StreamingDrive::service() {
  quietEndDue_ = false;
  std::uint32_t delay = sink_->pump();
  update();
  return playing_ ? delay : 1000;
}

Rendered StreamingDrive::render(std::int16_t* out, std::size_t frames) {
  FrameReader::Taken taken = reader_.take(out, frames);
  if (taken.state == FrameReader::State::Failed) readFailed_ = true;
  const std::uint32_t volume = cdAudioVolume();
  if (volume != 0xFFFFFFFFu) {
    // The low word is the left gain, the high word the right. A gain of 0x8000 turns 10000 into
    // 5000, and even -32768 * 0xFFFF fits 32 bits.
    const std::int32_t gainLeft = volume & 0xFFFF;
    const std::int32_t gainRight = volume >> 16;
    for (std::size_t i = 0; i < taken.frames; ++i) {
      out[2 * i] = static_cast<std::int16_t>(out[2 * i] * gainLeft / 0xFFFF);
      out[2 * i + 1] = static_cast<std::int16_t>(out[2 * i + 1] * gainRight / 0xFFFF);
    }
  }
  // A failed read ends the stream just as the range's end does; update() tells them apart by
  // readFailed_. No frames while still Reading means not ready yet.
  return Rendered{taken.frames, taken.state != FrameReader::State::Reading};
}

}  // namespace platform::media
