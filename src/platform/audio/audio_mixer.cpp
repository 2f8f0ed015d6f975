#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace ep {

void AudioMixer::Remove(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioMixer::Mix(std::span<float> stereo, float listenerVolume) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  const int frames = static_cast<int>(stereo.size() / 2);
  voice_.resize(stereo.size());
  for (AudioSource* s : sources_) {
    if (!s->playback_.playing()) {
      s->history_.AppendSilence(frames);
      continue;
    }
    s->playback_.Render(voice_, rate_, s->pitch_, s->loop_);
    const float volume = s->volume_;
    if (volume != 1.0f)
      for (float& v : voice_) v *= volume;
    s->history_.Append(voice_);
    if (s->route_ == AudioRoute::Speakers && !s->mute_)
      for (size_t i = 0; i < stereo.size(); ++i) stereo[i] += voice_[i];
  }
  if (listenerVolume != 1.0f)
    for (float& v : stereo) v *= listenerVolume;
}

}  // namespace ep
