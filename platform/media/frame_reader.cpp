/*
 * A worker thread reads audio chunk by chunk into a queue that take() empties from the consumer's
 * side. One mutex guards the queue, the state and the cancel flag, and one condition variable
 * signals both room in the queue and new samples. Each start() first joins the previous thread, so
 * two runs never overlap.
 */
#include "media/frame_reader.h"

#include <algorithm>

#include "media/toc.h"
#include "platform/kernel.h"

namespace platform::media {

// A chunk of at least 1 keeps run() advancing. The limit counts single samples, two per stereo
// frame: chunk 10 and ahead 5 give 10 * 588 * 2 = 11760.
FrameReader::FrameReader(Read read, std::uint32_t chunk, std::uint32_t ahead)
    : read_(std::move(read)),
      chunk_(std::max<std::uint32_t>(chunk, 1)),
      aheadSamples_(static_cast<std::size_t>(std::max(ahead, chunk_)) * kSamplesPerFrame * 2) {}

FrameReader::~FrameReader() { stop(); }

void FrameReader::start(std::uint32_t from, std::uint32_t to) {
  stop();
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    cancel_ = false;
    state_ = from < to ? State::Reading : State::Ended;
  }
  if (from < to) thread_ = std::thread([this, from, to] { run(from, to); });
}

void FrameReader::stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the reader can't miss it between testing its condition and going to
    // sleep.
    cancel_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  queue_.clear();
  if (state_ == State::Reading) state_ = State::Ended;
}

void FrameReader::run(std::uint32_t from, std::uint32_t to) {
  std::vector<std::int16_t> chunk;
  for (std::uint32_t next = from; next < to;) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return cancel_ || queue_.size() < aheadSamples_; });
      if (cancel_) return;
    }
    const std::uint32_t count = std::min(chunk_, to - next);
    chunk.assign(static_cast<std::size_t>(count) * kSamplesPerFrame * 2, 0);
    // Reads without the lock, so take() isn't held up; cancel_ is therefore tested again before
    // the chunk is queued.
    const bool ok = read_(next, count, chunk.data());
    std::lock_guard lock(mutex_);
    if (cancel_) return;
    if (!ok) {
      state_ = State::Failed;
      changed_.notify_all();
      return;
    }
    queue_.insert(queue_.end(), chunk.begin(), chunk.end());
    next += count;
    changed_.notify_all();
  }
  std::lock_guard lock(mutex_);
  if (!cancel_) state_ = State::Ended;
  changed_.notify_all();
}

FrameReader::Taken FrameReader::take(std::int16_t* out, std::size_t sampleFrames) {
  std::unique_lock lock(mutex_);
  const std::size_t wanted = sampleFrames * 2;
  if (clock::isVirtual()) {
    // The reader pauses at aheadSamples_, so waiting for more than that would never end.
    const std::size_t enough = std::min(wanted, aheadSamples_);
    changed_.wait(lock, [&] { return state_ != State::Reading || queue_.size() >= enough; });
  }
  const std::size_t samples = std::min(wanted, queue_.size());
  std::copy_n(queue_.begin(), samples, out);
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(samples));
  changed_.notify_all();
  Taken taken{samples / 2, state_};
  // A run that has ended is over for the consumer only once its queue is empty.
  if (!queue_.empty() && taken.state != State::Reading) taken.state = State::Reading;
  return taken;
}

}  // namespace platform::media
