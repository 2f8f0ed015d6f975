// The game's tunes: the menu's, the dance loop, the fairy game's, the TV's alphabet song,
// the bedroom lullaby and the fairy game's win jingle.
#include <iterator>
#include <span>

#include "scenes/sounds/recipes.h"

namespace echopet::sounds {
namespace {

using namespace synth;

constexpr int kRest = 99;
constexpr float kMenu = 24.0f, kDance = 8.0f, kFairy = 16.0f, kLullaby = 8.0f, kWin = 2.0f;
constexpr float kTvLetter = 0.8f, kTvSong = 26 * kTvLetter + 1.6f;

// A mallet tone: a quick bright strike over a round body.
void Marimba(Track& t, float start, float hz, float gain) {
  t.Add(Fm{.carrierHz = hz,
           .ratio = 4,
           .index = 2,
           .indexDecay = 0.04f,
           .gain = gain,
           .env = {0.002f, 0.28f, 0, 0.05f}},
        start, 0.6f);
  t.Add(Tone{.startHz = hz, .gain = gain * 0.5f, .env = {0.002f, 0.35f, 0, 0.05f}}, start, 0.7f);
}

// A line of notes, one per slot; kRest leaves a slot silent.
template <typename Play>
void Line(std::span<const int> notes, float slot, float offset, Play play) {
  for (size_t i = 0; i < notes.size(); ++i)
    if (notes[i] != kRest) play(offset + slot * i, Note(static_cast<float>(notes[i])));
}

// Bass and soft chord stabs: one chord per half bar, roots in semitones from A4.
void Accompany(Track& t, std::span<const int> roots, std::span<const bool> minor, float beat,
               float bassGain, float chordGain) {
  for (size_t h = 0; h < roots.size(); ++h) {
    const float at = h * 2 * beat;
    const int root = roots[h];
    t.Pluck(at, beat * 0.9f, Note(static_cast<float>(root - 12)), bassGain);
    t.Pluck(at + beat, beat * 0.9f, Note(static_cast<float>(root - 5)), bassGain * 0.8f);
    const int third = minor[h] ? 3 : 4;
    for (int n : {0, third, 7})
      t.Add(Tone{.startHz = Note(static_cast<float>(root + 12 + n)),
                 .wave = Wave::Triangle,
                 .gain = chordGain,
                 .env = {0.01f, 0.12f, 0, 0.04f}},
            at + beat * 0.5f, beat * 0.45f);
  }
}

Track MenuMusic() {
  // Twelve bars at 120 a minute in C major: a mallet tune over bass, chords and a light
  // beat. Melody in semitones from A4, one per eighth note.
  const float beat = 0.5f, eighth = beat / 2;
  const int melody[] = {
      7,  kRest, 10, kRest, 7,  3,     5,  7,     0,  kRest, 3,     kRest, 7,  kRest, 5,     3,
      -4, 0,     3,  8,     7,  kRest, 3,  kRest, 5,  kRest, 2,     kRest, -2, kRest, kRest, kRest,
      7,  kRest, 10, kRest, 15, kRest, 10, 7,     12, kRest, 10,    7,     3,  kRest, 7,     kRest,
      8,  7,     5,  3,     2,  3,     5,  2,     3,  kRest, kRest, kRest, -2, kRest, 3,     kRest,
      0,  3,     8,  kRest, 12, kRest, 8,  kRest, 10, kRest, 5,     kRest, 2,  kRest, 5,     kRest,
      7,  10,    7,  2,     3,  7,     12, kRest, 8,  kRest, 12,    kRest, 10, kRest, 5,     2};
  // C Am F G C Am F-G C F G Em-Am F-G, one root per half bar.
  const int roots[] = {-9, -9, -12, -12, -4, -4, -2, -2, -9, -9,  -12, -12,
                       -4, -2, -9,  -9,  -4, -4, -2, -2, -5, -12, -4,  -2};
  const bool minor[] = {false, false, true,  true,  false, false, false, false,
                        false, false, true,  true,  false, false, false, false,
                        false, false, false, false, true,  true,  false, false};
  static_assert(std::size(melody) == 12 * 8 && std::size(roots) == 24 && std::size(minor) == 24);
  Track t(kMenu + 1);
  Line(melody, eighth, 0, [&](float at, float hz) { Marimba(t, at, hz, 0.3f); });
  Accompany(t, roots, minor, beat, 0.22f, 0.05f);
  for (int b = 0; b < 48; ++b) {
    if (b % 2 == 0) t.Kick(b * beat, 0.25f);
    t.HiHat(b * beat + eighth, 0.08f, static_cast<uint32_t>(200 + b));
  }
  t.WrapAt(kMenu);
  t.Finish(0.8f);
  return t;
}

Track Dance() {
  // Four bars at 120 a minute, the tempo of the dance clip: four-on-the-floor drums, a
  // bouncing octave bass and a square-wave hook.
  const float beat = 0.5f, eighth = beat / 2;
  const int hook[] = {3,  kRest, 7,     10, 7,  kRest, 10,    15,    8,     kRest, 12,
                      15, 12,    kRest, 8,  12, 10,    kRest, 14,    17,    14,    12,
                      10, 14,    15,    12, 10, 7,     3,     kRest, kRest, kRest};
  const int roots[] = {-21, -28, -26, -21};
  Track t(kDance + 1);
  Line(hook, eighth, 0, [&](float at, float hz) {
    t.Add(Tone{.startHz = hz,
               .wave = Wave::Square,
               .gain = 0.14f,
               .env = {0.005f, 0.12f, 0.4f, 0.04f},
               .vibratoHz = 6,
               .vibratoDepth = 0.1f},
          at, eighth * 0.9f);
  });
  for (int bar = 0; bar < 4; ++bar)
    for (int e = 0; e < 8; ++e)
      t.Pluck(bar * 2 + e * eighth, eighth * 0.9f,
              Note(static_cast<float>(roots[bar] + (e % 2 ? 12 : 0))), 0.3f);
  for (int b = 0; b < 16; ++b) {
    t.Kick(b * beat, 0.55f);
    if (b % 2 == 1) t.Snare(b * beat, 0.3f, static_cast<uint32_t>(300 + b));
    t.HiHat(b * beat + eighth, 0.12f, static_cast<uint32_t>(340 + b));
  }
  t.WrapAt(kDance);
  t.Finish(0.8f);
  return t;
}

Track FairyMusic() {
  // Eight dreamy bars: harp arpeggios under a music-box melody, no drums.
  const float beat = 0.5f, eighth = beat / 2;
  const int roots[] = {-9, -2, 0, -4, -9, -2, -4, -2};  // C G Am F C G F G
  const bool minor[] = {false, false, true, false, false, false, false, false};
  Track t(kFairy + 1.5f);
  for (int bar = 0; bar < 8; ++bar) {
    const int third = minor[bar] ? 3 : 4;
    const int steps[] = {0, 7, 12, third + 12, 19, third + 12, 12, 7};
    for (int e = 0; e < 8; ++e)
      t.Pluck(bar * 4 * beat + e * eighth, 0.6f,
              Note(static_cast<float>(roots[bar] - 12 + steps[e])), 0.16f);
  }
  const int tune[] = {10, kRest, 15,    14,    12,    kRest, 10,    kRest, 14,    kRest, 10,
                      7,  5,     kRest, kRest, kRest, 12,    kRest, 15,    12,    8,     kRest,
                      12, kRest, 10,    kRest, 7,     5,     7,     kRest, kRest, kRest};
  Line(tune, beat, 0, [&](float at, float hz) { t.Chime(at, hz * 2, 0.2f); });
  t.WrapAt(kFairy);
  t.Finish(0.75f);
  return t;
}

Track Lullaby() {
  // A slow music box, sixteen notes over two bars.
  const int tune[] = {10, 7, 3, 7, 8, 5, 2, 5, 7, 3, 0, 3, 5, 2, -2, kRest};
  Track t(kLullaby + 1.3f);
  Line(tune, 0.5f, 0, [&](float at, float hz) { t.Chime(at, hz * 2, 0.25f); });
  const int bass[] = {-9, -4, -12, -2};
  for (int i = 0; i < 4; ++i)
    t.Add(Tone{.startHz = Note(static_cast<float>(bass[i] - 12)),
               .wave = Wave::Triangle,
               .gain = 0.12f,
               .env = {0.3f, 0, 1, 0.6f}},
          i * 2.0f, 2.0f);
  t.WrapAt(kLullaby);
  t.Finish(0.6f);
  return t;
}

Track TvSong() {
  // One note for each letter the TV shows (every 0.8 s, A to Z), then "Hi!".
  const int tune[] = {-9, -9, -2, -2, 0,  0,  -2, -4, -4, -5, -5, -7, -7,
                      -9, -2, -2, -4, -4, -5, -5, -7, -2, -2, -4, -4, -5};
  Track t(kTvSong);
  Line(tune, kTvLetter, 0, [&](float at, float hz) {
    Marimba(t, at, hz * 2, 0.35f);
    t.Add(Tone{.startHz = hz / 2,
               .wave = Wave::Triangle,
               .gain = 0.15f,
               .env = {0.01f, 0.25f, 0, 0.05f}},
          at, kTvLetter * 0.9f);
  });
  const float hi = 26 * kTvLetter;
  for (int n : {3, 7, 10, 15}) Marimba(t, hi, Note(static_cast<float>(n)), 0.22f);
  t.Add(Fm{.carrierHz = 660,
           .ratio = 1,
           .index = 1.5f,
           .endHz = 990,
           .gain = 0.35f,
           .env = {0.02f, 0, 1, 0.25f}},
        hi + 0.05f, 0.5f);
  t.Finish(0.8f);
  t.Declick();
  return t;
}

Track Win() {
  Track t(kWin);
  const int fanfare[] = {-2, 3, 7};
  for (int i = 0; i < 3; ++i)
    t.Add(Tone{.startHz = Note(static_cast<float>(fanfare[i])),
               .wave = Wave::Saw,
               .gain = 0.3f,
               .env = {0.01f, 0.1f, 0.6f, 0.04f}},
          0.12f * i, 0.12f);
  t.Add(Tone{.startHz = Note(10),
             .wave = Wave::Saw,
             .gain = 0.32f,
             .env = {0.02f, 0.6f, 0.5f, 0.5f},
             .vibratoHz = 6,
             .vibratoDepth = 0.25f},
        0.36f, 1.5f);
  t.Add(Tone{.startHz = Note(3),
             .wave = Wave::Triangle,
             .gain = 0.2f,
             .env = {0.02f, 0.6f, 0.5f, 0.5f}},
        0.36f, 1.5f);
  t.Add(NoiseSpec{Filter::High, 6000, 0, 0.7f, 0.12f, {0.005f, 0.5f, 0, 0.3f}, 401}, 0.36f, 1.3f);
  for (int i = 0; i < 5; ++i)
    t.Chime(0.5f + 0.15f * i, Note(static_cast<float>(22 + 3 * i)), 0.12f);
  t.Finish();
  t.Declick();
  return t;
}

}  // namespace

void AddMusic(std::vector<Recipe>& out) {
  out.push_back({{"dance", kDance, true, "a bouncy 120-a-minute dance loop"}, Dance});
  out.push_back({{"menuMusic", kMenu, true, "the menu's cheerful mallet tune"}, MenuMusic});
  out.push_back(
      {{"fairyMusic", kFairy, true, "harp and music box for the fairy game"}, FairyMusic});
  out.push_back({{"winState", kWin, false, "a little fanfare with sparkles"}, Win});
  out.push_back(
      {{"tvSong", kTvSong, false, "the TV's alphabet tune, one note a letter, then Hi!"}, TvSong});
  out.push_back({{"bedroomAmbience", kLullaby, true, "a slow music-box lullaby"}, Lullaby});
}

}  // namespace echopet::sounds
