/*
 * Renders sounds by adding them sample by sample into a track's buffer. The Add overloads step an
 * envelope and a glide alongside an oscillator or filtered noise, and the drums and notes are
 * built from those. A track doesn't grow to fit what is added: samples outside it are dropped, so
 * a loop's tail needs extra length up front. Sums can go far past full scale until Finish limits
 * them. The usual order is to add everything, fold or cross-fade a loop, call Finish, then Declick
 * a one-shot.
 */
#include "scenes/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace echopet::sounds::synth {
namespace {

// sin(2 pi x) for x in cycles: the oscillators' hot spot, as a folded odd polynomial
// (error below 4e-6, far under what can be heard).
inline float SinCycles(float x) {
  // Subtracts the nearest whole number of cycles. The cast rounds toward zero, so negative values
  // need the step down: -0.7 gives -0.2, cast to 0, lowered to -1, and x becomes 0.3.
  const float shifted = x + 0.5f;
  int whole = static_cast<int>(shifted);
  if (shifted < whole) --whole;
  x -= whole;  // now in [-0.5, 0.5)
  // Mirrors the outer quarters inward, where the sine has the same value: 0.3 becomes 0.2. The
  // polynomial is accurate only within a quarter cycle of zero.
  if (x > 0.25f) x = 0.5f - x;
  if (x < -0.25f) x = -0.5f - x;
  const float z = 2 * kPi * x, z2 = z * z;
  return z * (1 + z2 * (-1.0f / 6 + z2 * (1.0f / 120 + z2 * (-1.0f / 5040 + z2 / 362880))));
}

// Expects a phase from 0 to 1; the triangle uses it directly and would be wrong outside that
// range.
float WaveAt(Wave wave, float phase) {
  const float s = SinCycles(phase);
  switch (wave) {
    case Wave::Sine:
      return s;
    case Wave::Triangle:
      return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Square:
      return std::tanh(4 * s) * 0.8f;
    case Wave::Saw: {
      // A few partials: bright without the harshness of a raw ramp.
      float v = 0;
      for (int k = 1; k <= 6; ++k) v += SinCycles(k * phase) / k;
      return v * 0.55f;
    }
    case Wave::Pulse:
      // The tanh is positive only while the sine is above 0.6, about 30% of the cycle, which makes
      // a narrow pulse with rounded edges.
      return std::tanh(5 * (s - 0.6f)) * 0.7f + 0.2f;
  }
  return s;
}

// A state-variable filter (trapezoidal): low, band and high outputs of one input.
class StateVariableFilter {
 public:
  // The upper clamp, 9922.5 Hz, stays below half the sample rate, where the tangent would blow up.
  // The filter's memory is left alone, so it can be retuned in the middle of a sound.
  void Tune(float hz, float q) {
    hz = std::clamp(hz, 20.0f, kRate * 0.45f);
    const float g = std::tan(kPi * hz / kRate);
    k_ = 1 / std::max(q, 0.05f);
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Run(float x, Filter mode) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // The two integrator states carry over to the next sample, so samples must be run in order.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (mode) {
      case Filter::Low:
        return v2;
      case Filter::High:
        return x - k_ * v1 - v2;
      case Filter::Band:
        return v1;
      case Filter::None:
        return x;
    }
    return x;
  }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// An envelope stepped one sample at a time (the decay by multiplication, not exp).
class EnvelopeRun {
 public:
  // Attack and release last at least one sample to avoid dividing by zero. Without a decay the
  // sustain level is ignored and the note holds at full level.
  EnvelopeRun(const Envelope& e, int count)
      : count_(count),
        attack_(std::max(1, static_cast<int>(e.attack * kRate))),
        release_(std::max(1, static_cast<int>(e.release * kRate))),
        sustain_(e.decay > 0 ? e.sustain : 1),
        fall_(e.decay > 0 ? std::exp(-1.0f / (e.decay * kRate)) : 1) {}
  float Next() {
    float level;
    if (i_ < attack_) {
      level = static_cast<float>(i_) / attack_;
    } else {
      level = sustain_ + (1 - sustain_) * decayed_;
      decayed_ *= fall_;
    }
    // With 100 samples and a release of 20, sample 81 is scaled by 19/20 and sample 99 by 1/20. A
    // note shorter than its release is already fading at its first sample.
    if (i_ > count_ - release_) level *= static_cast<float>(count_ - i_) / release_;
    ++i_;
    return std::max(level, 0.0f);
  }

 private:
  int count_, attack_, release_;
  float sustain_, fall_;
  float decayed_ = 1;
  int i_ = 0;
};

// A frequency gliding exponentially (like pitch) from a to b over `count` samples.
class GlideRun {
 public:
  // Multiplies by a fixed ratio per sample, so 140 to 420 Hz passes about 242 Hz halfway. A target
  // of 0 means no glide. Doubles keep the error small over thousands of multiplications.
  GlideRun(float a, float b, int count)
      : hz_(a), step_(b > 0 && count > 0 ? std::pow(b / a, 1.0f / count) : 1) {}
  float Next() {
    const float hz = hz_;
    hz_ *= step_;
    return hz;
  }

 private:
  double hz_;
  double step_;
};

}  // namespace

float Note(float semitones) {
  return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

float NoiseSource::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Maps the 32-bit state onto -1 to 1. The shifts above can't leave a state of zero, so the
  // generator depends on a nonzero start.
  return static_cast<float>(state_) / 2147483648.0f - 1;
}

Track::Track(float seconds) : samples_(static_cast<size_t>(std::max(seconds, 0.0f) * kRate), 0) {}

int Track::Index(float seconds) const {
  return static_cast<int>(std::lround(seconds * kRate));
}

void Track::Add(const Tone& tone, float start, float duration) {
  const int first = Index(start), count = Index(duration);
  EnvelopeRun env(tone.env, count);
  GlideRun glide(tone.startHz, tone.endHz, count);
  const float vibratoStep = tone.vibratoHz / kRate;
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    float hz = glide.Next();
    // A depth of 12 semitones is one octave; 2.5 moves the frequency up or down by a factor of at
    // most about 1.155.
    if (tone.vibratoDepth > 0) hz *= std::exp2(tone.vibratoDepth / 12 * SinCycles(vibratoStep * i));
    // Summing the phase keeps the wave continuous while the frequency changes; computing it from
    // frequency times time would make it jump.
    phase += hz / kRate;
    phase -= std::floor(phase);
    const float level = env.Next();
    const int at = first + i;
    // The glide, phase and envelope have already advanced, so a sound starting before the track
    // enters at the right point.
    if (at < 0) continue;
    if (at >= static_cast<int>(samples_.size())) break;
    samples_[at] += tone.gain * level * WaveAt(tone.wave, static_cast<float>(phase));
  }
}

void Track::Add(const Fm& fm, float start, float duration) {
  const int first = Index(start), count = Index(duration);
  EnvelopeRun env(fm.env, count);
  GlideRun glide(fm.carrierHz, fm.endHz, count);
  const float indexFall = fm.indexDecay > 0 ? std::exp(-1.0f / (fm.indexDecay * kRate)) : 1;
  // The index is given in radians but SinCycles counts cycles: 2.2 becomes about 0.35.
  float index = fm.index / (2 * kPi);
  double carrier = 0, modulator = 0;
  for (int i = 0; i < count; ++i) {
    const float hz = glide.Next();
    carrier += hz / kRate;
    modulator += hz * fm.ratio / kRate;
    carrier -= std::floor(carrier);
    modulator -= std::floor(modulator);
    const float v =
        SinCycles(static_cast<float>(carrier) + index * SinCycles(static_cast<float>(modulator)));
    index *= indexFall;
    const float level = env.Next();
    const int at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<int>(samples_.size())) break;
    samples_[at] += fm.gain * level * v;
  }
}

void Track::Add(const NoiseSpec& noise, float start, float duration) {
  const int first = Index(start), count = Index(duration);
  EnvelopeRun env(noise.env, count);
  GlideRun glide(noise.startHz, noise.endHz, count);
  NoiseSource source(noise.seed);
  StateVariableFilter filter;
  filter.Tune(noise.startHz, noise.q);
  for (int i = 0; i < count; ++i) {
    const float hz = glide.Next();
    // Retunes every 16 samples, about 0.7 ms, because the tangent is costly. With no target the
    // tuning before the loop stays.
    if (noise.endHz > 0 && i % 16 == 0) filter.Tune(hz, noise.q);
    const float v = filter.Run(source.Next(), noise.filter);
    const float level = env.Next();
    const int at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<int>(samples_.size())) break;
    samples_[at] += noise.gain * level * v;
  }
}

void Track::Kick(float start, float gain) {
  Add(Tone{.startHz = 150, .endHz = 42, .gain = gain, .env = {0.002f, 0.13f, 0, 0.05f}}, start,
      0.32f);
  Add(NoiseSpec{Filter::Low, 2500, 0, 0.7f, gain * 0.3f, {0.001f, 0.006f, 0, 0.005f}, 7}, start,
      0.03f);
}

void Track::Snare(float start, float gain, uint32_t seed) {
  Add(NoiseSpec{Filter::Band, 2200, 0, 0.6f, gain, {0.001f, 0.07f, 0, 0.04f}, seed}, start, 0.24f);
  Add(Tone{.startHz = 200, .endHz = 160, .gain = gain * 0.5f, .env = {0.001f, 0.05f, 0, 0.03f}},
      start, 0.12f);
}

void Track::HiHat(float start, float gain, uint32_t seed) {
  Add(NoiseSpec{Filter::High, 7000, 0, 0.8f, gain, {0.001f, 0.025f, 0, 0.02f}, seed}, start, 0.08f);
}

void Track::Pluck(float start, float duration, float hz, float gain) {
  // Limits the release to a third of the note, so a 0.09 s note fades over 0.03 s rather than 0.06
  // s.
  const Envelope env{0.004f, 0.3f, 0, std::min(0.06f, duration / 3)};
  Add(Tone{.startHz = hz, .wave = Wave::Triangle, .gain = gain * 0.8f, .env = env}, start,
      duration);
  Add(Tone{.startHz = hz * 2, .gain = gain * 0.2f, .env = {0.002f, 0.08f, 0, 0.02f}}, start,
      std::min(duration, 0.3f));
}

// The ratio of 3.5 places overtones off the harmonic series, which gives the metallic ring. The
// decay grows with the duration, so longer notes ring longer.
void Track::Bell(float start, float duration, float hz, float gain) {
  Add(Fm{.carrierHz = hz,
         .ratio = 3.5f,
         .index = 2.2f,
         .indexDecay = 0.35f,
         .gain = gain,
         .env = {0.003f, duration * 0.45f, 0, 0.05f}},
      start, duration);
}

// Takes no duration: it rings for 1.3 s or until the track ends.
void Track::Chime(float start, float hz, float gain) {
  Add(Tone{.startHz = hz, .gain = gain, .env = {0.002f, 0.5f, 0, 0.1f}}, start, 1.3f);
  Add(Tone{.startHz = hz * 4.02f, .gain = gain * 0.25f, .env = {0.001f, 0.12f, 0, 0.05f}}, start,
      0.5f);
}

void Track::Mix(const Track& other, float start, float gain) {
  const int first = Index(start);
  for (size_t i = 0; i < other.samples_.size(); ++i) {
    const size_t at = first + i;
    if (at >= samples_.size()) break;
    samples_[at] += other.samples_[i] * gain;
  }
}

void Track::Finish(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0) return;
  // Scales the loudest sample to 1.1 before the tanh, then maps it to the peak. With a loudest of
  // 2 and a peak of 0.6, a sample of 1 comes out near 0.375 instead of 0.3, so quiet parts gain a
  // little. Silence returns earlier, as it would divide by zero.
  const float drive = 1.1f / loudest, norm = peak / std::tanh(1.1f);
  for (float& s : samples_) s = std::tanh(s * drive) * norm;
}

void Track::WrapAt(float seconds) {
  const size_t loop = static_cast<size_t>(Index(seconds));
  // A track no longer than the loop has nothing to fold and is padded with silence.
  if (loop == 0 || loop >= samples_.size()) {
    samples_.resize(loop);
    return;
  }
  // The remainder lets a tail longer than the loop wrap round several times.
  for (size_t i = loop; i < samples_.size(); ++i) samples_[i % loop] += samples_[i];
  samples_.resize(loop);
}

void Track::CrossFadeLoop(float fade) {
  const size_t n = static_cast<size_t>(Index(fade));
  // Without room for two separate fades the track stays as it is, uncut.
  if (n == 0 || 2 * n > samples_.size()) return;
  const size_t keep = samples_.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const float w = static_cast<float>(i) / n;  // 0 at the loop's start
    // The new first sample is the one that followed the new last sample, so the loop runs on
    // without a jump.
    samples_[i] = samples_[i] * w + samples_[keep + i] * (1 - w);
  }
  samples_.resize(keep);
}

void Track::Declick(float seconds) {
  // At most half the track, so the two fades don't overlap. The first and last samples become
  // exactly 0.
  const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(Index(seconds)) + 1);
  for (size_t i = 0; i < n; ++i) {
    const float w = static_cast<float>(i) / n;
    samples_[i] *= w;
    samples_[samples_.size() - 1 - i] *= w;
  }
}

}  // namespace echopet::sounds::synth
