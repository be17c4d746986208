#pragma once
// Reads a play's audio ahead on a thread of its own into a bounded queue, so a slow read (a drive
// spinning up, paranoia retrying a scratch, a decoder) never holds up the message loop: the loop
// only takes what is already queued.
//
// The read function runs on the reader thread only while a run is active; start() and stop()
// return with no read in progress, so the source may change its state (its disc, its handles)
// between runs without a lock.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::media {

class FrameReader {
 public:
  // Fills out with count frames (588 stereo sample frames each) from address on; false when they
  // can't be read.
  using Read = std::function<bool(std::uint32_t address, std::uint32_t count, std::int16_t* out)>;
  enum class State { Reading, Ended, Failed };
  struct Taken {
    std::size_t frames = 0;  // sample frames copied
    State state = State::Ended;  // Reading: more may come, though nothing more is queued yet
  };

  // chunk: frames per read; ahead: frames queued at most.
  FrameReader(Read read, std::uint32_t chunk, std::uint32_t ahead);
  ~FrameReader();
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // Begins reading [from, to), dropping what an earlier run left.
  void start(std::uint32_t from, std::uint32_t to);
  // Ends the run; waits for a read in progress to return.
  void stop();
  // Copies up to sampleFrames queued stereo sample frames into out. On the virtual clock (tests)
  // time stands still while the reader works, so this waits for it instead of running dry.
  Taken take(std::int16_t* out, std::size_t sampleFrames);

 private:
  void run(std::uint32_t from, std::uint32_t to);

  Read read_;
  const std::uint32_t chunk_;
  const std::size_t aheadSamples_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_.
  std::deque<std::int16_t> queue_;
  State state_ = State::Ended;
  bool cancel_ = false;
};

}  // namespace platform::media
