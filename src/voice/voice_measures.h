// Measurements of what an audio source has just played (after pitch and volume, before
// mute), shared by the listen-and-repeat loop, the one-shot capture and the detector.
#pragma once

#include <span>

namespace ep {
class AudioSource;
}

namespace echopet::voice_measures {

inline constexpr int kSpectrumBins = 8192;

// The mean absolute value of the latest 256 output samples on channel 0.
float AveragedVolume(const ep::AudioSource* source);

// Loudness and the refined spectral peak of the latest output.
struct SoundAnalysis {
  float rms = 0, db = 0, pitch = 0;
};
// Takes `sampleCount` samples for the level and fills `spectrum` (kSpectrumBins, a
// Blackman-Harris window) for the peak among bins 0 to 1023, where only a value above
// `threshold` counts; db is never below -clamp. Logs "pitch = ".
SoundAnalysis AnalyzeSound(const ep::AudioSource* source, int sampleCount, float refValue,
                           int clamp, float threshold, std::span<float> spectrum);

// The strongest of spectrum bins 1 to 8191 as sampleRate x bin / 8192, in integers.
float FundamentalFrequency(const ep::AudioSource* source, int sampleRate);

// Multiplies every stored sample of the source's clip by `factor`.
void ChangeData(ep::AudioSource* source, float factor);

}  // namespace echopet::voice_measures
