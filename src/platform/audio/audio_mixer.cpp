/*
 * Turns the registered sources into one stereo block. Mix covers all of them, while MixJustStarted
 * covers only those with nothing rendered yet; both clear the output, size voice_ to match it and
 * use RenderSource to add each voice. Since voice_ is shared scratch, sources are rendered one
 * after another.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace ep {

void AudioMixer::Remove(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioMixer::RenderSource(AudioSource& s, std::span<float> stereo) {
  s.playback_.Render(voice_, rate_, s.pitch_, s.loop_);
  const float volume = s.volume_;
  if (volume != 1.0f)
    for (float& v : voice_) v *= volume;
  // Appended after volume but before the route and mute test, so silent sources can still be
  // measured.
  s.history_.Append(voice_);
  if (s.route_ == AudioRoute::Speakers && !s.mute_)
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] += voice_[i];
}

void AudioMixer::Mix(std::span<float> stereo, float listenerVolume) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  const int frames = static_cast<int>(stereo.size() / 2);
  voice_.resize(stereo.size());
  for (AudioSource* s : sources_) {
    // Idle sources get the same number of frames as silence, so old sound moves out of their
    // latest output.
    if (!s->playback_.playing())
      s->history_.AppendSilence(frames);
    else
      RenderSource(*s, stereo);
  }
  if (listenerVolume != 1.0f)
    for (float& v : stereo) v *= listenerVolume;
}

bool AudioMixer::AnyJustStarted() const {
  return std::any_of(sources_.begin(), sources_.end(), [](const AudioSource* s) {
    return s->playback_.playing() && s->playback_.path() == SourcePlayback::Path::Unset;
  });
}

void AudioMixer::MixJustStarted(std::span<float> stereo, float listenerVolume) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  voice_.resize(stereo.size());
  // Sources passed over here get no silence, unlike in Mix, so their histories do not move.
  for (AudioSource* s : sources_)
    if (s->playback_.playing() && s->playback_.path() == SourcePlayback::Path::Unset)
      RenderSource(*s, stereo);
  if (listenerVolume != 1.0f)
    for (float& v : stereo) v *= listenerVolume;
}

}  // namespace ep
