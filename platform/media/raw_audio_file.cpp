// Raw CD sectors: 2352 bytes of little-endian 16-bit stereo (BINARY) or big-endian (MOTOROLA).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "media/audio_file.h"
#include "media/regular_file.h"
#include "media/toc.h"

namespace platform::media {

// A stereo sample frame takes 4 bytes (two 16-bit channels), so 588 of them make 2352.
constexpr std::uint32_t kRawFrameBytes = kSamplesPerFrame * 4;

class RawAudioFile final : public AudioFile {
 public:
  RawAudioFile(FileDescriptor fd, std::uint64_t size, bool bigEndian)
      : fd_(std::move(fd)), size_(size), bigEndian_(bigEndian) {}

  std::uint32_t unitsPerFrame() const override { return kRawFrameBytes; }
  std::uint64_t size() const override { return size_; }

  // Here at is a byte offset into the file while count is in CD frames, so out must hold count *
  // 2352 bytes. False means that not one byte could be read.
  bool read(std::uint64_t at, std::uint32_t count, std::int16_t* out) override {
    const std::size_t bytes = static_cast<std::size_t>(count) * kRawFrameBytes;
    auto* to = reinterpret_cast<char*>(out);
    std::size_t done = 0;
    while (done < bytes) {
      ssize_t got = ::pread(fd_.get(), to + done, bytes - done, static_cast<off_t>(at + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    if (done == 0) return false;
    // Silence fills what the file lacks: if its last frame has only 1000 bytes, the other 1352
    // become zero.
    std::memset(to + done, 0, bytes - done);
    if (bigEndian_) {
      // Swaps each sample's bytes in place, 0x1234 becoming 0x3412; the unsigned type keeps sign
      // bits out of the right shift.
      for (std::size_t i = 0; i < bytes / 2; ++i) {
        auto value = static_cast<std::uint16_t>(out[i]);
        out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(value << 8 | value >> 8));
      }
    }
    return true;
  }

 private:
  FileDescriptor fd_;
  std::uint64_t size_;
  bool bigEndian_;
};

std::unique_ptr<AudioFile> openRawAudioFile(FileDescriptor fd, bool bigEndian, std::string& reason) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    reason = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<RawAudioFile>(std::move(fd), static_cast<std::uint64_t>(info.st_size), bigEndian);
}

}  // namespace platform::media
