/*
 * Connects a component to the shared mixer and measures its output. The constructor registers the
 * source and the destructor removes it, so the mixer's raw pointer lasts as long as the source;
 * the measuring methods read history_, which the mixer fills.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_system.h"

namespace ep {

AudioSource::AudioSource() {
  AudioSystem::Get().mixer().Add(*this);
}

AudioSource::~AudioSource() {
  AudioSystem::Get().mixer().Remove(*this);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  // Only a change from stopped to playing asks for an early start; Start may also leave a source
  // without a clip stopped.
  const bool wasPlaying = playback_.playing();
  playback_.Start();
  // Heard from the device's next callback, not after the frames already queued for it.
  if (!wasPlaying && playback_.playing()) AudioSystem::Get().StartNewSoundsAtOnce();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, 1.0f / 256.0f, static_cast<float>(SourcePlayback::kMaxPitch));
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) const {
  history_.Latest(channel, samples);
}

void AudioSource::GetSpectrumData(std::span<float> spectrum, int channel, FftWindow window) const {
  if (!SpectrumAnalyzer::ValidBinCount(spectrum.size())) {
    std::fill(spectrum.begin(), spectrum.end(), 0.0f);
    return;
  }
  // Each bin needs two samples: 1024 bins read 2048, and the largest size, 8192, uses all 16384
  // kept. The buffer is reused between calls on a thread.
  thread_local std::vector<float> latest;
  latest.resize(spectrum.size() * 2);
  history_.Latest(channel, latest);
  AudioSystem::Get().spectrum().Compute(latest, spectrum, window);
}

}  // namespace ep
