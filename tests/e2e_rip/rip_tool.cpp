// The end-to-end rip run's helper, on libsndfile:
//   rip_tool make <dir>              writes a cue + FLAC rip: rip.cue naming 01.flac (3 s) and
//                                    02.flac (4 s), each a signal of its own
//   rip_tool heard <capture> <flac>  exit 0 when the raw 16-bit stereo capture holds at least one
//                                    second of the file's samples, unchanged and in order
#include <sndfile.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::int16_t> signal(std::size_t frames, int seed) {
  std::vector<std::int16_t> samples(frames * 2);
  const int period = 60 + 11 * seed;
  for (std::size_t i = 0; i < frames; ++i) {
    auto left = static_cast<std::int16_t>((static_cast<int>(i % period) * 2 - period) * 9000 / period + seed);
    samples[2 * i] = left;
    samples[2 * i + 1] = static_cast<std::int16_t>(-left / 2);
  }
  return samples;
}

bool writeFlac(const std::string& path, const std::vector<std::int16_t>& samples) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
  sf_close(file);
  return true;
}

int make(const std::string& dir) {
  if (!writeFlac(dir + "/01.flac", signal(3 * 44100, 1)) || !writeFlac(dir + "/02.flac", signal(4 * 44100, 2))) {
    return 1;
  }
  std::ofstream(dir + "/rip.cue") << "PERFORMER \"Test Band\"\nTITLE \"Test Rip\"\n"
                                     "FILE \"01.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                     "FILE \"02.flac\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n";
  return 0;
}

int heard(const std::string& capture, const std::string& flac) {
  std::ifstream in(capture, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> got(bytes.size() / 2);
  std::copy(bytes.data(), bytes.data() + got.size() * 2, reinterpret_cast<char*>(got.data()));
  SF_INFO info{};
  SNDFILE* file = sf_open(flac.c_str(), SFM_READ, &info);
  if (file == nullptr || info.channels != 2) return 2;
  std::vector<std::int16_t> want(static_cast<std::size_t>(info.frames) * 2);
  sf_readf_short(file, want.data(), info.frames);
  sf_close(file);
  // The capture starts with whatever the device played first: find the file's first samples.
  const std::size_t run = 44100 * 2;
  for (std::size_t at = 0; at + run <= got.size(); at += 2) {
    if (got[at] != want[0] || got[at + 1] != want[1]) continue;
    std::size_t same = 0;
    while (same < want.size() && at + same < got.size() && got[at + same] == want[same]) ++same;
    if (same >= run) {
      std::printf("%zu sample frames of the file heard unchanged from capture frame %zu\n", same / 2, at / 2);
      return 0;
    }
  }
  std::printf("the file's samples are not in the capture (%zu sample frames captured)\n", got.size() / 2);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "make") return make(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "heard") return heard(argv[2], argv[3]);
  std::fprintf(stderr, "usage: rip_tool make <dir> | rip_tool heard <capture> <flac>\n");
  return 2;
}
