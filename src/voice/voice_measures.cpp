/*
 * Turns a source's latest output into a level, a decibel value or a frequency, and scales a stored
 * clip. The functions hold no state between calls.
 */
#include "voice/voice_measures.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace echopet::voice_measures {
namespace {
constexpr int kPeakBins = 1024;
}  // namespace

float AveragedVolume(const ep::AudioSource* source) {
  std::array<float, 256> data{};
  // Without a source the buffer stays zero and the result is 0.
  if (source) source->GetOutputData(data, 0);
  float sum = 0;
  for (float v : data) sum += std::fabs(v);
  return sum * (1.0f / 256.0f);
}

SoundAnalysis AnalyzeSound(const ep::AudioSource* source, int sampleCount, float refValue,
                           int clamp, float threshold, std::span<float> spectrum) {
  SoundAnalysis out;
  std::vector<float> data(static_cast<size_t>(sampleCount), 0.0f);
  if (source) source->GetOutputData(data, 0);
  float squares = 0;
  for (float v : data) squares += v * v;
  out.rms = std::sqrt(squares / static_cast<float>(sampleCount));
  // An rms of 0.01 against a refValue of 0.1 gives -20. Silence gives minus infinity, which the
  // next line raises to -clamp.
  out.db = 20.0f * std::log10(out.rms / refValue);
  if (out.db < -clamp) out.db = static_cast<float>(-clamp);
  if (source) source->GetSpectrumData(spectrum, 0, ep::FftWindow::BlackmanHarris);
  float maxV = 0;
  int maxN = 0;
  const int bins = std::min<int>(kPeakBins, static_cast<int>(spectrum.size()));
  for (int i = 0; i < bins; ++i) {
    if (spectrum[i] > maxV && spectrum[i] > threshold) {
      maxV = spectrum[i];
      maxN = i;
    }
  }
  float freqN = static_cast<float>(maxN);
  if (maxN > 0 && maxN < kPeakBins - 1) {
    // Shifts the peak towards its stronger neighbour: at bin 100 with dL 0.2 and dR 0.5 the shift
    // is 0.105, so pitch is 100.105 x 23.4375, about 2346. A nonzero maxN had a value above zero,
    // so the divisor is not zero.
    const float dL = spectrum[maxN - 1] / spectrum[maxN];
    const float dR = spectrum[maxN + 1] / spectrum[maxN];
    freqN += 0.5f * (dR * dR - dL * dL);
  }
  out.pitch = freqN * (24000.0f / 1024.0f);
  ep::Log("pitch = " + std::to_string(out.pitch));
  return out;
}

float FundamentalFrequency(const ep::AudioSource* source, int sampleRate) {
  std::vector<float> bins(kSpectrumBins, 0.0f);
  if (source) source->GetSpectrumData(bins, 0, ep::FftWindow::BlackmanHarris);
  float best = 0;
  int bin = 0;
  for (int i = 1; i < kSpectrumBins; ++i)
    if (bins[i] > best) {
      best = bins[i];
      bin = i;
    }
  // Multiplies before dividing; the division drops the fraction, so 11024 x 100 / 8192 gives 134.
  return static_cast<float>(sampleRate * bin / kSpectrumBins);
}

void ChangeData(ep::AudioSource* source, float factor) {
  if (!source || !source->clip()) return;
  ep::AudioClip clip = source->clip();
  std::vector<float> data(static_cast<size_t>(clip.samples()) * clip.channels());
  // A failed read leaves the stored clip as it was.
  if (!clip.GetData(data, 0)) return;
  for (float& v : data) v *= factor;
  clip.SetData(data, 0);
}

}  // namespace echopet::voice_measures
