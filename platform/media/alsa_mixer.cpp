/*
 * Opens the default mixer once, lists its active controls that have a playback volume, and
 * translates between each control's own range and 16-bit words. The constructor fills the elements
 * and the names side by side, so one index serves both and count() bounds either. If opening
 * fails, state_ stays null, the list stays empty and both volume calls return false.
 */
#include "media/alsa_mixer.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <memory>

namespace platform::media {
namespace {

// ALSA prints its own complaints (no card, no config) to standard error; a machine without sound
// is normal here, so they are dropped.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

std::uint32_t toWord(long value, long low, long high) {
  // A control with no span would divide by zero below.
  if (high <= low) return 0;
  if (value <= low) return 0;
  if (value >= high) return 0xFFFF;
  // In a range of 0 to 100, level 50 gives 50 * 65535 / 100 = 32767.
  return static_cast<std::uint32_t>((value - low) * 0xFFFF / (high - low));
}

// Word 0 gives low and 0xFFFF exactly high; in between, the division rounds toward low.
long fromWord(std::uint32_t word, long low, long high) { return low + (high - low) * static_cast<long>(word) / 0xFFFF; }

struct MixerCloser {
  void operator()(snd_mixer_t* mixer) const { snd_mixer_close(mixer); }
};
using MixerHandle = std::unique_ptr<snd_mixer_t, MixerCloser>;

}  // namespace

struct AlsaMixer::State {
  MixerHandle mixer;
  std::vector<snd_mixer_elem_t*> elements;  // owned by mixer
};

AlsaMixer::AlsaMixer() {
  snd_lib_error_set_handler(quietAlsa);
  snd_mixer_t* opened = nullptr;
  if (snd_mixer_open(&opened, 0) < 0) return;
  // Owned from here on, so each early return closes the mixer.
  MixerHandle mixer(opened);
  // The simple element class must be registered before the load, which creates the elements.
  if (snd_mixer_attach(opened, "default") < 0 || snd_mixer_selem_register(opened, nullptr, nullptr) < 0 ||
      snd_mixer_load(opened) < 0) {
    return;
  }
  state_ = std::make_unique<State>(State{std::move(mixer), {}});
  for (snd_mixer_elem_t* element = snd_mixer_first_elem(opened); element != nullptr;
       element = snd_mixer_elem_next(element)) {
    if (!snd_mixer_selem_is_active(element) || !snd_mixer_selem_has_playback_volume(element)) continue;
    state_->elements.push_back(element);
    names_.emplace_back(snd_mixer_selem_get_name(element));
  }
}

// Defined here, where State is complete, because unique_ptr must be able to delete it.
AlsaMixer::~AlsaMixer() = default;

bool AlsaMixer::volume(int index, std::uint32_t& value) {
  if (state_ == nullptr || index < 0 || index >= count()) return false;
  // Takes in changes made by other programs; without it the reads below could return older levels.
  snd_mixer_handle_events(state_->mixer.get());
  snd_mixer_elem_t* element = state_->elements[index];
  long low = 0, high = 0, left = 0, right = 0;
  snd_mixer_selem_get_playback_volume_range(element, &low, &high);
  if (snd_mixer_selem_get_playback_volume(element, SND_MIXER_SCHN_FRONT_LEFT, &left) < 0) return false;
  if (snd_mixer_selem_is_playback_mono(element) ||
      snd_mixer_selem_get_playback_volume(element, SND_MIXER_SCHN_FRONT_RIGHT, &right) < 0) {
    right = left;
  }
  value = toWord(left, low, high) | (toWord(right, low, high) << 16);
  return true;
}

bool AlsaMixer::setVolume(int index, std::uint32_t value) {
  if (state_ == nullptr || index < 0 || index >= count()) return false;
  snd_mixer_elem_t* element = state_->elements[index];
  long low = 0, high = 0;
  snd_mixer_selem_get_playback_volume_range(element, &low, &high);
  long left = fromWord(value & 0xFFFF, low, high);
  long right = fromWord(value >> 16, low, high);
  // A mono control follows the left half of the value; the right is ignored.
  if (snd_mixer_selem_is_playback_mono(element)) {
    return snd_mixer_selem_set_playback_volume_all(element, left) == 0;
  }
  return snd_mixer_selem_set_playback_volume(element, SND_MIXER_SCHN_FRONT_LEFT, left) == 0 &&
         snd_mixer_selem_set_playback_volume(element, SND_MIXER_SCHN_FRONT_RIGHT, right) == 0;
}

}  // namespace platform::media
