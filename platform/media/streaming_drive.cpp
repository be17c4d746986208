#include "media/streaming_drive.h"

#include <algorithm>
#include <cstring>

#include "media/aux_volume.h"

namespace platform::media {

StreamingDrive::StreamingDrive(std::unique_ptr<AudioSink> sink) : sink_(std::move(sink)) {}

StreamingDrive::~StreamingDrive() {
  if (sink_) sink_->stop();
}

bool StreamingDrive::play(std::uint32_t from, std::uint32_t to) {
  const Toc& disc = toc();
  if (disc.empty()) return false;
  std::uint32_t start = disc.firstAudioFrom(from);
  std::uint32_t end = std::min(to, disc.audioRunEnd(start));
  if (start >= end) return false;
  sink_->stop();
  playStart_ = start;
  playEnd_ = end;
  readNext_ = start;
  head_ = start;
  buffer_.clear();
  bufferPos_ = 0;
  playing_ = true;
  finished_ = false;
  sink_->start([this](std::int16_t* out, std::size_t frames) { return render(out, frames); });
  return true;
}

void StreamingDrive::stop() {
  if (!playing_) return;
  head_ = position();
  playing_ = false;
  sink_->stop();
}

void StreamingDrive::seek(std::uint32_t address) {
  stop();
  head_ = address;
}

void StreamingDrive::resetHead(std::uint32_t address) {
  playing_ = false;
  finished_ = false;
  sink_->stop();
  head_ = address;
}

std::uint32_t StreamingDrive::position() {
  if (!playing_) return head_;
  std::uint64_t heard = sink_->played() / kSamplesPerFrame;
  std::uint64_t at = playStart_ + heard;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(at, playEnd_));
}

void StreamingDrive::update() {
  if (!playing_) return;
  // Everything heard is as good as the sink's own end: no need to wait for one more sample.
  const std::uint64_t total = static_cast<std::uint64_t>(playEnd_ - playStart_) * kSamplesPerFrame;
  if (sink_->played() >= total || sink_->finished()) {
    head_ = playEnd_;
    playing_ = false;
    finished_ = true;
  }
}

bool StreamingDrive::playing() {
  update();
  return playing_;
}

bool StreamingDrive::takeFinished() {
  update();
  bool was = finished_;
  finished_ = false;
  return was;
}

std::uint32_t StreamingDrive::service() {
  std::uint32_t delay = sink_->pump();
  update();
  return playing_ ? delay : 1000;
}

std::size_t StreamingDrive::render(std::int16_t* out, std::size_t frames) {
  const std::uint32_t volume = cdAudioVolume();
  const std::int32_t gainLeft = volume & 0xFFFF;
  const std::int32_t gainRight = volume >> 16;
  std::size_t done = 0;
  while (done < frames) {
    if (bufferPos_ >= buffer_.size()) {
      if (readNext_ >= playEnd_) break;
      std::uint32_t count = std::min(readChunk(), playEnd_ - readNext_);
      buffer_.assign(static_cast<std::size_t>(count) * kSamplesPerFrame * 2, 0);
      bufferPos_ = 0;
      if (!readFrames(readNext_, count, buffer_.data())) {
        // A sector that can't be read ends the play where it is.
        buffer_.clear();
        playEnd_ = readNext_;
        break;
      }
      readNext_ += count;
    }
    std::size_t take = std::min((buffer_.size() - bufferPos_) / 2, frames - done);
    const std::int16_t* in = buffer_.data() + bufferPos_;
    std::int16_t* to = out + done * 2;
    if (volume == 0xFFFFFFFFu) {
      std::memcpy(to, in, take * 2 * sizeof(std::int16_t));
    } else {
      for (std::size_t i = 0; i < take; ++i) {
        to[2 * i] = static_cast<std::int16_t>(in[2 * i] * gainLeft / 0xFFFF);
        to[2 * i + 1] = static_cast<std::int16_t>(in[2 * i + 1] * gainRight / 0xFFFF);
      }
    }
    bufferPos_ += take * 2;
    done += take;
  }
  return done;
}

}  // namespace platform::media
