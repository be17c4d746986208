#pragma once
// The playback volume controls of the default ALSA mixer, as auxiliary devices 1, 2, ...
// No sound card, or a card without such controls, is an empty list, never an error.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::media {

class AlsaMixer {
 public:
  AlsaMixer();
  ~AlsaMixer();
  AlsaMixer(const AlsaMixer&) = delete;
  AlsaMixer& operator=(const AlsaMixer&) = delete;

  int count() const { return static_cast<int>(names_.size()); }
  const std::string& name(int index) const { return names_[index]; }
  // Volumes as auxiliary devices speak them: left in the low word, right in the high, 0..0xFFFF.
  bool volume(int index, std::uint32_t& value);
  bool setVolume(int index, std::uint32_t value);

 private:
  struct State;
  std::unique_ptr<State> state_;  // null without a usable mixer
  std::vector<std::string> names_;
};

}  // namespace platform::media
