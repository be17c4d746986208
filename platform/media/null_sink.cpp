#include "media/null_sink.h"

#include <algorithm>
#include <vector>

#include "platform/kernel.h"

namespace platform::media {

void NullSink::start(Render render) {
  render_ = std::move(render);
  ended_ = false;
  played_ = 0;
  carry_ = 0;
  lastMicros_ = clock::nowMicros();
}

void NullSink::stop() {
  render_ = nullptr;
  ended_ = true;
}

void NullSink::catchUp() {
  std::uint64_t now = clock::nowMicros();
  // The virtual clock may be reset by a test; time never runs backwards for the sink.
  std::uint64_t elapsed = now > lastMicros_ ? now - lastMicros_ : 0;
  lastMicros_ = now;
  if (ended_ || !render_) return;
  std::uint64_t budget = elapsed * kSampleRate + carry_;
  std::uint64_t due = budget / 1000000;
  carry_ = budget % 1000000;
  std::vector<std::int16_t> buffer;
  while (due > 0) {
    std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(due, 4096));
    buffer.resize(chunk * 2);
    Rendered got = render_(buffer.data(), chunk);
    if (tap_ && got.frames > 0) tap_(buffer.data(), got.frames);
    played_ += got.frames;
    due -= got.frames;
    if (got.ended) {
      ended_ = true;
      render_ = nullptr;
      break;
    }
    // A source that has nothing ready leaves this moment silent, as a device would.
    if (got.frames < chunk) break;
  }
}

std::uint64_t NullSink::played() {
  catchUp();
  return played_;
}

bool NullSink::finished() {
  catchUp();
  return ended_;
}

std::uint32_t NullSink::pump() {
  catchUp();
  return 20;
}

}  // namespace platform::media
