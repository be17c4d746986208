// Audio files decoded with libsndfile; other rates converted with libsoxr.
#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/audio_file.h"
#include "media/regular_file.h"
#include "media/toc.h"

namespace platform::media {

// Takes files that need no decoding; bigEndian is set for the MOTOROLA type.
std::unique_ptr<AudioFile> openRawAudioFile(FileDescriptor fd, bool bigEndian, std::string& reason);

namespace {

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

struct SoxrDeleter {
  void operator()(soxr_t resampler) const { soxr_delete(resampler); }
};
using SoxrHandle = std::unique_ptr<std::remove_pointer_t<soxr_t>, SoxrDeleter>;

constexpr std::size_t kStereo = 2;

// Clamps first, because conversion can overshoot full scale and the cast would otherwise wrap to
// the opposite sign. 1.5 gives 32767, and -1.0 gives -32767.
std::int16_t toSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Decodes on demand to 16-bit stereo at 44100 Hz, addressed in CD frames of kSamplesPerFrame
// stereo samples. read goes straight to libsndfile when the rate already fits and through the
// converter otherwise. Both ways remember where they stopped, so consecutive reads continue
// without a seek; that shared state means calls must not overlap.
class DecodedAudioFile final : public AudioFile {
 public:
  DecodedAudioFile(FileDescriptor fd, SndfileHandle file, const SF_INFO& info, SoxrHandle resampler)
      : fd_(std::move(fd)), file_(std::move(file)), info_(info), resampler_(std::move(resampler)) {
    // The length is in output samples: 480,000 input frames at 48,000 Hz are 10 seconds, so
    // 441,000. The division needs the nonzero rate openAudioFile checks for.
    const double seconds = static_cast<double>(info_.frames) / info_.samplerate;
    outputFrames_ = static_cast<std::uint64_t>(std::llround(seconds * kSampleRate));
  }

  std::uint32_t unitsPerFrame() const override { return 1; }
  // Rounds up, so one sample past a full CD frame still adds a frame.
  std::uint64_t size() const override { return (outputFrames_ + kSamplesPerFrame - 1) / kSamplesPerFrame; }

  bool read(std::uint64_t at, std::uint32_t count, std::int16_t* out) override {
    const std::uint64_t first = at * kSamplesPerFrame;
    // Starting past the end is a failure, while a read that starts inside and runs over the end
    // succeeds with silence at its tail.
    if (first >= outputFrames_) return false;
    const std::size_t wanted = static_cast<std::size_t>(count) * kSamplesPerFrame;
    const std::size_t got = resampler_ ? readConverted(first, wanted, out) : readDirect(first, wanted, out);
    if (got == 0) return false;
    // Offsets are doubled because out holds two values per stereo sample: with 300 of 588 got,
    // out[600] to out[1175] are cleared.
    std::fill(out + got * kStereo, out + wanted * kStereo, std::int16_t{0});
    return true;
  }

 private:
  // Interleaved input frames in the file's own channel count, brought to stereo.
  template <typename Sample>
  static void toStereo(const std::vector<Sample>& in, std::size_t frames, int channels, Sample* out) {
    for (std::size_t i = 0; i < frames; ++i) {
      const Sample* frame = in.data() + i * static_cast<std::size_t>(channels);
      out[2 * i] = frame[0];
      // Mono goes to both sides; with more than two channels just the first two are used.
      out[2 * i + 1] = channels > 1 ? frame[1] : frame[0];
    }
  }

  bool seekTo(std::uint64_t frame) {
    // nextInput_ mirrors libsndfile's position, so each read must advance it by the amount got, or
    // this shortcut would skip a needed seek.
    if (frame == nextInput_) return true;
    if (sf_seek(file_.get(), static_cast<sf_count_t>(frame), SEEK_SET) < 0) return false;
    nextInput_ = frame;
    return true;
  }

  std::size_t readDirect(std::uint64_t first, std::size_t wanted, std::int16_t* out) {
    if (!seekTo(first)) return 0;
    // Sized by the file's own channel count, since libsndfile delivers all channels interleaved.
    shorts_.resize(wanted * static_cast<std::size_t>(info_.channels));
    sf_count_t got = sf_readf_short(file_.get(), shorts_.data(), static_cast<sf_count_t>(wanted));
    if (got <= 0) return 0;
    nextInput_ += static_cast<std::uint64_t>(got);
    toStereo(shorts_, static_cast<std::size_t>(got), info_.channels, out);
    return static_cast<std::size_t>(got);
  }

  std::size_t readConverted(std::uint64_t first, std::size_t wanted, std::int16_t* out) {
    if (first != nextOutput_) {
      // A jump: start the converter afresh from the matching input frame.
      const auto input = static_cast<std::uint64_t>(static_cast<double>(first) * info_.samplerate / kSampleRate);
      if (!seekTo(input)) return 0;
      soxr_clear(resampler_.get());
      inputEnded_ = false;
      nextOutput_ = first;
    }
    std::vector<float> converted(wanted * kStereo);
    std::size_t done = 0;
    while (done < wanted) {
      std::size_t used = 0;
      std::size_t made = 0;
      if (!inputEnded_ && pending_.empty()) fillPending();
      // A null input tells soxr that no more will come, so it hands out what it still holds back.
      // It is passed only once the file has ended and the pending samples are used up.
      const float* in = inputEnded_ && pending_.empty() ? nullptr : pending_.data();
      soxr_process(resampler_.get(), in, pending_.size() / kStereo, &used, converted.data() + done * kStereo,
                   wanted - done, &made);
      // The converter may take just part of what it is offered; the rest stays for the next round.
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used * kStereo));
      done += made;
      // Making nothing while input was given only means that more is needed, so the loop goes on;
      // with no input left it is the end.
      if (made == 0 && in == nullptr) break;  // drained
    }
    for (std::size_t i = 0; i < done * kStereo; ++i) out[i] = toSample(converted[i]);
    // Counts what was made, not what was wanted, so the next read in sequence matches and isn't
    // taken for a jump.
    nextOutput_ += done;
    return done;
  }

  void fillPending() {
    constexpr std::size_t kBlock = 4096;
    floats_.resize(kBlock * static_cast<std::size_t>(info_.channels));
    sf_count_t got = sf_readf_float(file_.get(), floats_.data(), static_cast<sf_count_t>(kBlock));
    if (got <= 0) {
      inputEnded_ = true;
      return;
    }
    nextInput_ += static_cast<std::uint64_t>(got);
    // Overwrites the buffer, so it may be called only when nothing is pending, as readConverted
    // does.
    pending_.resize(static_cast<std::size_t>(got) * kStereo);
    toStereo(floats_, static_cast<std::size_t>(got), info_.channels, pending_.data());
  }

  FileDescriptor fd_;  // outlives file_, which reads through it
  SndfileHandle file_;
  SF_INFO info_;
  SoxrHandle resampler_;  // null when the file is at 44100 Hz already
  std::uint64_t outputFrames_ = 0;
  std::uint64_t nextInput_ = 0;   // the file's read position, in its own frames
  std::uint64_t nextOutput_ = 0;  // the converter's next output frame
  bool inputEnded_ = false;
  std::vector<short> shorts_;
  std::vector<float> floats_;
  std::vector<float> pending_;  // stereo input not yet taken by the converter
};

}  // namespace

std::unique_ptr<AudioFile> openAudioFile(const std::string& path, FileType type, std::string& reason) {
  FileDescriptor fd = openRegularFile(path, reason);
  if (!fd) return nullptr;
  if (type != FileType::Encoded) return openRawAudioFile(std::move(fd), type == FileType::Motorola, reason);

  SF_INFO info{};
  // SF_FALSE leaves closing the descriptor to fd; with SF_TRUE it would be closed twice.
  SndfileHandle file(sf_open_fd(fd.get(), SFM_READ, &info, SF_FALSE));
  if (!file) {
    // There is no handle after a failed open; null asks libsndfile for the error of that open.
    reason = std::string("cannot decode it: ") + sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
    reason = "not an audio file libsndfile can play";
    return nullptr;
  }
  SoxrHandle resampler;
  if (info.samplerate != static_cast<int>(kSampleRate)) {
    soxr_error_t error = nullptr;
    // Always two channels, because toStereo runs before the converter. The null specifications
    // select soxr's defaults, which include interleaved float samples in and out.
    resampler.reset(soxr_create(info.samplerate, kSampleRate, kStereo, &error, nullptr, nullptr, nullptr));
    if (!resampler || error != nullptr) {
      reason = std::string("cannot convert its sample rate: ") + soxr_strerror(error);
      return nullptr;
    }
  }
  return std::make_unique<DecodedAudioFile>(std::move(fd), std::move(file), info, std::move(resampler));
}

}  // namespace platform::media
