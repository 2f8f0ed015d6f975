// The character's sound bank: snores, reactions, bathroom and gym noises.
#include "scenes/sounds/recipes.h"

namespace echopet::sounds {
namespace {

using namespace synth;

// Lengths in seconds. A constant sizes its track and is also listed in the recipe, so changing it
// here keeps the two equal; the times inside the track do not scale with it.
constexpr float kSnoring = 3.0f, kFart = 1.0f, kYippee = 0.8f, kBrush = 1.2f, kTickling = 1.3f,
                kLoo = 2.0f, kJump = 0.5f, kFlush = 2.5f, kGym = 2.0f, kSlap = 0.3f, kPunch = 0.35f,
                kHeadHit = 1.5f, kWakeUp = 1.0f, kTowel = 0.8f;

// The breath in runs from 0.15 to 1.4 s and the whistle with its hiss from 1.6 to 2.7 s. The
// silent 0.3 s left at the end is the pause between snores when the sound loops.
Track Snoring() {
  Track t(kSnoring);
  // A rattling breath in through the nose...
  t.Add(Tone{.startHz = 64,
             .endHz = 56,
             .wave = Wave::Saw,
             .gain = 0.3f,
             .env = {0.5f, 0, 1, 0.4f},
             .vibratoHz = 19,
             .vibratoDepth = 0.9f},
        0.15f, 1.25f);
  t.Add(NoiseSpec{Filter::Low, 380, 0, 1.4f, 0.45f, {0.5f, 0, 1, 0.4f}, 11}, 0.15f, 1.25f);
  // ...and a soft whistle out.
  t.Add(Tone{.startHz = 1050,
             .endHz = 1450,
             .gain = 0.1f,
             .env = {0.25f, 0, 1, 0.45f},
             .vibratoHz = 5,
             .vibratoDepth = 0.3f},
        1.7f, 0.95f);
  t.Add(NoiseSpec{Filter::Band, 1500, 0, 0.8f, 0.1f, {0.3f, 0, 1, 0.5f}, 12}, 1.6f, 1.1f);
  t.Finish(0.7f);
  t.Declick();
  return t;
}

// Tone and low noise share their start and length, so they are heard as one flutter falling from
// 96 to 58 Hz. The squeak enters at 0.74 s, before they end at 0.8 s, which leaves no gap.
Track Fart() {
  Track t(kFart);
  t.Add(Tone{.startHz = 96,
             .endHz = 58,
             .wave = Wave::Pulse,
             .gain = 0.6f,
             .env = {0.01f, 0.45f, 0.3f, 0.15f},
             .vibratoHz = 27,
             .vibratoDepth = 2.2f},
        0, 0.8f);
  t.Add(NoiseSpec{Filter::Low, 320, 0, 1.2f, 0.35f, {0.01f, 0.4f, 0.2f, 0.15f}, 21}, 0, 0.8f);
  // The little squeak at the end.
  t.Add(Tone{.startHz = 190,
             .endHz = 280,
             .wave = Wave::Square,
             .gain = 0.18f,
             .env = {0.01f, 0, 1, 0.06f}},
        0.74f, 0.16f);
  t.Finish(0.85f);
  t.Declick();
  return t;
}

// The second note starts at 700 Hz, the pitch the first one reaches, and slides on up to 1150 Hz.
// It ends at 0.75 s, just inside the 0.8 s track.
Track Yippee() {
  Track t(kYippee);
  const Envelope voice{0.02f, 0, 1, 0.06f};
  t.Add(Fm{.carrierHz = 620, .ratio = 1, .index = 1.6f, .endHz = 700, .gain = 0.45f, .env = voice},
        0, 0.15f);
  t.Add(Fm{.carrierHz = 700,
           .ratio = 1,
           .index = 1.4f,
           .endHz = 1150,
           .gain = 0.45f,
           .env = {0.02f, 0, 1, 0.2f}},
        0.2f, 0.55f);
  t.Add(Tone{.startHz = 1400,
             .gain = 0.08f,
             .env = {0.02f, 0, 1, 0.2f},
             .vibratoHz = 7,
             .vibratoDepth = 0.6f},
        0.3f, 0.45f);
  t.Chime(0.28f, Note(22), 0.18f);
  t.Chime(0.38f, Note(27), 0.14f);
  t.Finish();
  t.Declick();
  return t;
}

// Four strokes of 0.3 s fill the 1.2 s exactly. The count is even, so the last downward stroke is
// followed by an upward one when the loop starts over.
Track Brush() {
  Track t(kBrush);
  for (int k = 0; k < 4; ++k) {
    const bool up = k % 2 == 0;
    t.Add(NoiseSpec{Filter::Band,
                    up ? 2500.0f : 4600.0f,
                    up ? 4600.0f : 2500.0f,
                    1.2f,
                    0.5f,
                    {0.06f, 0, 1, 0.12f},
                    static_cast<uint32_t>(30 + k)},
          0.3f * k, 0.3f);
  }
  t.Finish(0.6f);
  return t;
}

Track Tickling() {
  Track t(kTickling);
  // "Hehehehe": short voiced syllables falling in pitch, then a squeal.
  for (int i = 0; i < 7; ++i) {
    // Runs from 920 Hz down to 680 Hz for the seventh syllable, and a syllable also drops by a
    // tenth within itself.
    const float hz = 920 - 40.0f * i;
    // Syllables last 0.1 s and start 0.135 s apart, so a short gap separates them. The last ends
    // at 0.96 s, just ahead of the squeal at 1.0 s; an eighth would run into it.
    t.Add(Fm{.carrierHz = hz,
             .ratio = 1,
             .index = 2,
             .endHz = hz * 0.9f,
             .gain = 0.4f,
             .env = {0.01f, 0.04f, 0.4f, 0.03f}},
          0.05f + 0.135f * i, 0.1f);
    t.Add(NoiseSpec{Filter::Band,
                    2400,
                    0,
                    1,
                    0.08f,
                    {0.005f, 0.03f, 0, 0.02f},
                    static_cast<uint32_t>(40 + i)},
          0.05f + 0.135f * i, 0.07f);
  }
  t.Add(Fm{.carrierHz = 1000,
           .ratio = 1,
           .index = 1.5f,
           .endHz = 1250,
           .gain = 0.4f,
           .env = {0.02f, 0, 1, 0.12f}},
        1.0f, 0.28f);
  t.Finish();
  t.Declick();
  return t;
}

Track Loo() {
  Track t(kLoo);
  // A plop and some tinkling drips.
  t.Add(Tone{.startHz = 520, .endHz = 140, .gain = 0.6f, .env = {0.002f, 0.05f, 0, 0.03f}}, 0.25f,
        0.14f);
  // Uneven gaps keep the drips from sounding like a rhythm. The loop below counts to 8 by hand, so
  // it must change along with this list.
  const float drips[] = {0.55f, 0.72f, 0.85f, 1.05f, 1.2f, 1.38f, 1.5f, 1.7f};
  for (int i = 0; i < 8; ++i) {
    // Multiplying by 5 modulo 7 scatters the pitches without a random source: 900, 1550, 1290,
    // 1030, 1680, 1420, 1160 and 900 Hz again.
    const float hz = 900 + 130.0f * ((i * 5) % 7);
    t.Add(Tone{.startHz = hz, .endHz = hz * 1.9f, .gain = 0.3f, .env = {0.002f, 0.02f, 0, 0.015f}},
          drips[i], 0.06f);
  }
  t.Add(NoiseSpec{Filter::Band, 3200, 0, 3, 0.08f, {0.2f, 0, 1, 0.4f}, 51}, 0.5f, 1.4f);
  t.Finish(0.7f);
  t.Declick();
  return t;
}

Track Jump() {
  Track t(kJump);
  t.Add(Tone{.startHz = 170,
             .endHz = 540,
             .gain = 0.6f,
             .env = {0.004f, 0.18f, 0.3f, 0.08f},
             .vibratoHz = 14,
             .vibratoDepth = 1.2f},
        0, 0.45f);
  // An octave above the main tone at both ends of the slide (340 to 1080 against 170 to 540 Hz),
  // but over in 0.3 s instead of 0.45 s, so it brightens the take-off and then drops away.
  t.Add(Tone{.startHz = 340,
             .endHz = 1080,
             .wave = Wave::Triangle,
             .gain = 0.15f,
             .env = {0.004f, 0.1f, 0, 0.05f}},
        0, 0.3f);
  t.Finish();
  t.Declick();
  return t;
}

// Layers follow the course of a flush: the handle's click, two rushes of water sinking in pitch
// from 0.05 s, gurgles up to 1.71 s, and the refill, which enters at 1.9 s under the fading rush
// and ends exactly at 2.5 s.
Track Flush() {
  Track t(kFlush);
  t.Add(NoiseSpec{Filter::High, 3000, 0, 1, 0.5f, {0.001f, 0.01f, 0, 0.01f}, 61}, 0,
        0.04f);  // handle
  t.Add(NoiseSpec{Filter::Band, 900, 380, 0.6f, 0.7f, {0.15f, 0.9f, 0.3f, 0.6f}, 62}, 0.05f, 2.1f);
  t.Add(NoiseSpec{Filter::Low, 500, 200, 0.8f, 0.4f, {0.2f, 0.8f, 0.2f, 0.5f}, 63}, 0.05f, 2.0f);
  const float gurgles[] = {0.5f, 0.8f, 1.0f, 1.3f, 1.55f};
  for (float g : gurgles)
    t.Add(Tone{.startHz = 320, .endHz = 120, .gain = 0.25f, .env = {0.005f, 0.06f, 0, 0.03f}}, g,
          0.16f);
  t.Add(NoiseSpec{Filter::High, 5000, 0, 1, 0.08f, {0.1f, 0, 1, 0.2f}, 64}, 1.9f, 0.6f);  // refill
  t.Finish(0.8f);
  t.Declick();
  return t;
}

Track Gym() {
  // The treadmill's motor and belt, with footsteps four times a second.
  Track t(kGym);
  // The hum has no fade at either end, so it must meet itself at the seam: 110 Hz and 220 Hz make
  // 220 and 440 whole cycles in 2 s. Another pitch or length that breaks a cycle would click on
  // every loop.
  t.Add(Tone{.startHz = 110, .wave = Wave::Saw, .gain = 0.08f, .env = {0, 0, 1, 0}}, 0, kGym);
  t.Add(Tone{.startHz = 220, .wave = Wave::Sine, .gain = 0.05f, .env = {0, 0, 1, 0}}, 0, kGym);
  // Eight steps 0.25 s apart fill the 2 s loop, and the last, at 1.8 s, is 0.25 s from the first
  // of the next round. The thuds alternate between 85 and 95 Hz, like two feet.
  for (int i = 0; i < 8; ++i) {
    const float at = 0.25f * i + 0.05f;
    t.Add(Tone{.startHz = i % 2 ? 95.0f : 85.0f,
               .endHz = 55,
               .gain = 0.5f,
               .env = {0.002f, 0.05f, 0, 0.03f}},
          at, 0.14f);
    // A short, higher slap at the same moment gives the low thud its contact with the belt.
    t.Add(NoiseSpec{Filter::Band,
                    1400,
                    0,
                    1,
                    0.12f,
                    {0.002f, 0.02f, 0, 0.02f},
                    static_cast<uint32_t>(70 + i)},
          at, 0.05f);
  }
  t.WrapAt(kGym);
  // Unlike the hum, noise has no cycle that could line up at the seam. It is rendered 0.25 s
  // longer on a track of its own, and the cross-fade spends that extra on blending end into start.
  Track belt(kGym + 0.25f);
  belt.Add(NoiseSpec{Filter::Band, 650, 0, 2, 0.12f, {0, 0, 1, 0}, 79}, 0, kGym + 0.25f);
  belt.CrossFadeLoop(0.25f);
  // Mixed in before Finish, so hum, steps and belt are finished as one sound.
  t.Mix(belt, 0);
  t.Finish(0.6f);
  return t;
}

// All three layers start at 0 with attacks of a millisecond or less, so they fuse into one smack:
// high noise for the crack, band noise for the body and a short falling tone for the skin.
Track Slap() {
  Track t(kSlap);
  t.Add(NoiseSpec{Filter::High, 1600, 0, 0.8f, 0.9f, {0.0005f, 0.03f, 0, 0.02f}, 81}, 0, 0.2f);
  t.Add(NoiseSpec{Filter::Band, 900, 0, 1, 0.5f, {0.0005f, 0.05f, 0, 0.03f}, 82}, 0, 0.25f);
  t.Add(Tone{.startHz = 320, .endHz = 210, .gain = 0.25f, .env = {0.001f, 0.04f, 0, 0.02f}}, 0,
        0.15f);
  t.Finish(0.9f);
  // A shorter time than the plain call elsewhere suits an attack of half a millisecond at the very
  // start of the track.
  t.Declick(0.001f);
  return t;
}

Track Punch() {
  Track t(kPunch);
  // The ratio of 1.4 puts the modulator at 322 Hz against a 230 Hz carrier. The overtones fall off
  // the harmonic series, which makes a knock rather than a note, and the quick index decay leaves
  // a duller tone behind.
  t.Add(Fm{.carrierHz = 230,
           .ratio = 1.4f,
           .index = 3,
           .indexDecay = 0.05f,
           .endHz = 150,
           .gain = 0.55f,
           .env = {0.001f, 0.09f, 0, 0.04f}},
        0, 0.3f);
  t.Add(Tone{.startHz = 130, .endHz = 55, .gain = 0.6f, .env = {0.001f, 0.08f, 0, 0.05f}}, 0, 0.3f);
  t.Add(Tone{.startHz = 720, .gain = 0.2f, .env = {0.0005f, 0.025f, 0, 0.01f}}, 0, 0.06f);
  t.Finish(0.9f);
  t.Declick(0.001f);
  return t;
}

Track HeadHit() {
  Track t(kHeadHit);
  t.Bell(0, 1.2f, 1320, 0.4f);
  // Little birds tweeting around a dizzy head.
  const float tweets[] = {0.35f, 0.47f, 0.75f, 0.87f, 1.12f, 1.22f};
  // The tweets come in pairs, a low one and a high one: 2500 and 2900 Hz, both rising by 30
  // percent. The count of 6 must match the list of times.
  for (int i = 0; i < 6; ++i) {
    const float hz = i % 2 ? 2900.0f : 2500.0f;
    t.Add(Tone{.startHz = hz, .endHz = hz * 1.3f, .gain = 0.18f, .env = {0.005f, 0.03f, 0, 0.02f}},
          tweets[i], 0.07f);
  }
  t.Add(Tone{.startHz = 620,
             .gain = 0.12f,
             .env = {0.1f, 0, 1, 0.3f},
             .vibratoHz = 8,
             .vibratoDepth = 1.5f},
        0.3f, 1.1f);
  t.Finish();
  t.Declick();
  return t;
}

// The yawn slides up until 0.6 s, and the chimes begin at 0.35 s, before it has ended.
Track WakeUp() {
  Track t(kWakeUp);
  t.Add(Tone{.startHz = 300,
             .endHz = 620,
             .gain = 0.25f,
             .env = {0.1f, 0, 1, 0.25f},
             .vibratoHz = 5,
             .vibratoDepth = 0.4f},
        0, 0.6f);
  // Semitones of a C major chord; with the 12 added below they sound an octave higher. The last
  // chime starts at 0.71 s, which leaves it 0.29 s of track to ring.
  const float arpeggio[] = {3, 7, 10, 15};
  for (int i = 0; i < 4; ++i) t.Chime(0.35f + 0.12f * i, Note(arpeggio[i] + 12), 0.2f);
  t.Finish();
  t.Declick();
  return t;
}

Track Towel() {
  Track t(kTowel);
  // Three swishes sweeping up, down and up. They start 0.25 s apart and last 0.22 s, so a short
  // breath parts them, and the last ends at 0.75 s of the 0.8 s.
  for (int i = 0; i < 3; ++i)
    t.Add(NoiseSpec{Filter::Band,
                    i % 2 ? 2400.0f : 1200.0f,
                    i % 2 ? 1200.0f : 2400.0f,
                    0.7f,
                    0.5f,
                    {0.05f, 0, 1, 0.12f},
                    static_cast<uint32_t>(90 + i)},
          0.03f + 0.25f * i, 0.22f);
  t.Finish(0.6f);
  t.Declick();
  return t;
}

}  // namespace

// Appends to the list and leaves earlier entries alone, so several banks can fill the same one.
// The synth functions are stored here, not run. The flag after the length marks the sounds meant
// to loop.
void AddCharacterSounds(std::vector<Recipe>& out) {
  out.push_back({{"snoring", kSnoring, true, "a rattling snore and a whistle out"}, Snoring});
  out.push_back({{"fart", kFart, false, "a fluttering low raspberry with a squeak"}, Fart});
  out.push_back({{"yippee", kYippee, false, "a happy two-note cheer with sparkles"}, Yippee});
  out.push_back({{"brush", kBrush, true, "toothbrush strokes up and down"}, Brush});
  out.push_back({{"tickling", kTickling, false, "giggles ending in a squeal"}, Tickling});
  out.push_back({{"loo", kLoo, false, "a plop and tinkling drips"}, Loo});
  out.push_back({{"jump", kJump, false, "a springy boing"}, Jump});
  out.push_back({{"flush", kFlush, false, "a toilet flush, gurgles and refill"}, Flush});
  out.push_back({{"gym", kGym, true, "a treadmill hum with running feet"}, Gym});
  out.push_back({{"slap", kSlap, false, "a sharp smack"}, Slap});
  out.push_back({{"punch", kPunch, false, "a cartoon bonk"}, Punch});
  out.push_back({{"headhit", kHeadHit, false, "a bell and tweeting birds"}, HeadHit});
  out.push_back({{"wakeUp", kWakeUp, false, "a yawn rising into a morning chime"}, WakeUp});
  out.push_back({{"towel", kTowel, false, "rubbing swishes"}, Towel});
}

}  // namespace echopet::sounds
