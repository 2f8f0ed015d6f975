#include "scenes/menu_music.h"

#include <cmath>
#include <vector>

namespace echopet {
namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

float NoteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A soft plucked tone: triangle with a quick attack and an exponential fade.
void Pluck(std::vector<float>& out, float start, float seconds, float hz, float gain) {
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>(seconds * kRate);
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float phase = std::fmod(t * hz, 1.0f);
    const float tri = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    const float env = std::min(1.0f, t * 80.0f) * std::exp(-t * 3.5f);
    out[first + i] += gain * env * (0.8f * tri + 0.2f * std::sin(2 * kPi * hz * 2 * t));
  }
}

}  // namespace

ep::AudioClip MenuMusic() {
  // Sixteen bars of a bouncy tune in C major over a walking bass, 120 beats a minute.
  constexpr float kBeat = 0.5f;
  // Melody in semitones from A4 (-9 = C4), one entry per half beat; 99 is a rest.
  const int melody[] = {3, 7, 10, 7,  15, 99, 12, 10, 8, 12, 15, 12, 10, 99, 7,  99,
                        5, 8, 12, 8,  14, 99, 12, 10, 7, 10, 14, 12, 10, 8,  7,  99,
                        3, 7, 10, 15, 19, 99, 15, 12, 8, 12, 15, 17, 15, 12, 10, 99,
                        5, 8, 7,  5,  3,  99, 7,  99, 10, 8, 7,  5,  3,  99, 99, 99};
  const int bass[] = {-21, -14, -16, -9, -26, -19, -21, -14};  // one chord root a bar
  const int halfBeats = sizeof(melody) / sizeof(melody[0]);
  const float length = halfBeats * kBeat / 2;
  std::vector<float> samples(static_cast<size_t>(length * kRate), 0.0f);
  for (int i = 0; i < halfBeats; ++i)
    if (melody[i] != 99) Pluck(samples, i * kBeat / 2, 0.6f, NoteHz(melody[i]), 0.22f);
  const int bars = static_cast<int>(length / (4 * kBeat));
  for (int bar = 0; bar < bars; ++bar) {
    const int root = bass[bar % 8];
    for (int beat = 0; beat < 4; ++beat)
      Pluck(samples, (bar * 4 + beat) * kBeat, 0.45f, NoteHz(root + (beat % 2 ? 7 : 0)), 0.18f);
  }
  for (float& s : samples) s = std::tanh(s * 1.2f) * 0.8f;  // gentle limit
  return ep::AudioClip::FromSamples("menu music", std::move(samples), 1, kRate);
}

}  // namespace echopet
