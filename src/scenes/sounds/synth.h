// A small synthesizer for the game's sounds: oscillators with glides and vibrato, FM
// bells, filtered noise, drums and envelopes, written into a mono track at a fixed rate.
// Everything is deterministic: noise comes from seeded generators.
#pragma once

#include <cstdint>
#include <vector>

namespace echopet::sounds::synth {

inline constexpr int kRate = 22050;
inline constexpr float kPi = 3.14159265f;

// Hz of a note in semitones from A4 (440 Hz); middle C is -9.
float Note(float semitonesFromA4);

// Attack, then an exponential decay toward the sustain level, then a release at the end.
struct Envelope {
  float attack = 0.005f;  // seconds to full level
  float decay = 0;        // time constant of the fall toward sustain; 0: no fall
  float sustain = 1;      // level the decay falls to
  float release = 0.02f;  // seconds of fade at the end of the note
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse };

struct Tone {
  float startHz = 440;
  float endHz = 0;  // 0: no glide
  Wave wave = Wave::Sine;
  float gain = 0.5f;
  Envelope env;
  float vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
};

struct Fm {
  float carrierHz = 440;
  float ratio = 2;       // modulator / carrier
  float index = 2;       // modulation depth
  float indexDecay = 0;  // time constant of the index falling to 0; 0: steady
  float endHz = 0;       // carrier glide target; 0: none
  float gain = 0.5f;
  Envelope env;
};

enum class Filter { None, Low, High, Band };

struct NoiseSpec {
  Filter filter = Filter::Band;
  float startHz = 1000, endHz = 0;  // filter frequency and its glide target (0: none)
  float q = 1;                      // band and resonance sharpness
  float gain = 0.5f;
  Envelope env;
  uint32_t seed = 1;
};

class Track {
 public:
  explicit Track(float seconds);
  float seconds() const { return static_cast<float>(samples_.size()) / kRate; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  void Add(const Tone& tone, float start, float duration);
  void Add(const Fm& fm, float start, float duration);
  void Add(const NoiseSpec& noise, float start, float duration);
  // Percussion.
  void Kick(float start, float gain);
  void Snare(float start, float gain, uint32_t seed);
  void HiHat(float start, float gain, uint32_t seed);
  // A plucked note (triangle with a bright touch), a soft bell and a music-box chime.
  void Pluck(float start, float duration, float hz, float gain);
  void Bell(float start, float duration, float hz, float gain);
  void Chime(float start, float hz, float gain);

  // Mixes another track in at `start`, scaled.
  void Mix(const Track& other, float start, float gain = 1);
  // A gentle tanh limiter, then scaling so the loudest sample is `peak`.
  void Finish(float peak = 0.85f);
  // For loops: folds everything past `seconds` back onto the start (music whose notes
  // ring over the loop point) and cuts the track there.
  void WrapAt(float seconds);
  // For loops of texture: cross-fades the last `fade` seconds into the start.
  void CrossFadeLoop(float fade);
  // Short fades at both ends, so one-shots start and stop without clicks.
  void Declick(float seconds = 0.004f);

 private:
  int Index(float seconds) const;
  std::vector<float> samples_;
};

// A deterministic white-noise generator in [-1, 1].
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next();

 private:
  uint32_t state_;
};

}  // namespace echopet::sounds::synth
