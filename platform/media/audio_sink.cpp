/*
 * Holds one factory for audio sinks and calls it for each new sink, with NullSink as the fallback.
 */
#include "media/audio_sink.h"

#include "media/null_sink.h"

namespace platform::media {
namespace {

AudioSinkFactory factory;

}  // namespace

void setAudioSinkFactory(AudioSinkFactory newFactory) { factory = std::move(newFactory); }

std::unique_ptr<AudioSink> makeAudioSink() {
  // Calling an empty std::function would throw, hence the test.
  std::unique_ptr<AudioSink> sink = factory ? factory() : nullptr;
  if (!sink) sink = std::make_unique<NullSink>();
  return sink;
}

}  // namespace platform::media
