// The nature scene: trees growing, weather, the waterfall and the dinosaur.
#include "scenes/sounds/recipes.h"

namespace echopet::sounds {
namespace {

using namespace synth;

// Lengths in seconds as listed in the recipes. The looping sounds render more than this and are
// brought back to it by a cross-fade or a wrap.
constexpr float kTrees = 2.0f, kRain = 4.0f, kSnow = 4.0f, kThunder = 3.0f, kWaterfall = 4.0f,
                kRoar = 2.0f, kSteps = 2.0f, kScream = 1.0f;
constexpr float kSeam = 0.3f;  // cross-fade of the texture loops

// The six rustles last 0.32 s but start 0.22 s apart, so they overlap into one moving crown. The
// sliding tone and the chimes rise above them, and the last chime starts at 1.22 s.
Track Trees() {
  Track t(kTrees);
  for (int i = 0; i < 6; ++i)
    t.Add(NoiseSpec{Filter::Band,
                    2600,
                    3400,
                    0.9f,
                    0.22f,
                    {0.08f, 0, 1, 0.15f},
                    static_cast<uint32_t>(500 + i)},
          0.1f + 0.22f * i, 0.32f);
  t.Add(Tone{.startHz = 260,
             .endHz = 880,
             .gain = 0.2f,
             .env = {0.2f, 0, 1, 0.4f},
             .vibratoHz = 6,
             .vibratoDepth = 0.3f},
        0.1f, 1.5f);
  const int rise[] = {3, 7, 10, 14, 15};
  for (int i = 0; i < 5; ++i)
    t.Chime(0.5f + 0.18f * i, Note(static_cast<float>(rise[i] + 12)), 0.14f);
  t.Finish(0.75f);
  t.Declick();
  return t;
}

// Renders 4.3 s; the cross-fade uses up the extra 0.3 s and leaves a 4 s loop. The noise beds keep
// a flat envelope so that their level is the same on both sides of the seam.
Track Rain() {
  Track t(kRain + kSeam);
  t.Add(NoiseSpec{Filter::Low, 5500, 0, 0.7f, 0.35f, {0, 0, 1, 0}, 510}, 0, kRain + kSeam);
  t.Add(NoiseSpec{Filter::Band, 1300, 0, 0.5f, 0.25f, {0, 0, 1, 0}, 511}, 0, kRain + kSeam);
  // A fixed seed gives the same pattern of drops on every render. Each drop takes two values,
  // first its time and then its pitch, so adding or swapping a draw moves all drops after it.
  NoiseSource when(512);
  for (int i = 0; i < 90; ++i) {  // drops on leaves and puddles
    // Maps -1..1 to 0..1 and then to at most 3.9 s, so a 0.04 s drop is over before the seam's
    // extra part begins at 4 s.
    const float at = (when.Next() * 0.5f + 0.5f) * (kRain - 0.1f);
    const float hz = 2200 + 1600 * (when.Next() * 0.5f + 0.5f);
    t.Add(Tone{.startHz = hz, .endHz = hz * 0.7f, .gain = 0.12f, .env = {0.001f, 0.012f, 0, 0.01f}},
          at, 0.04f);
  }
  t.CrossFadeLoop(kSeam);
  t.Finish(0.6f);
  return t;
}

Track Snow() {
  // A soft wind rising and falling, with far-off tinkles.
  Track t(kSnow + kSeam);
  // Two gusts make one swell: the first rises from 380 to 720 Hz until 2.55 s, the second falls
  // back from 1.75 s to the end at 4.3 s. They overlap by 0.8 s to hide the change, and both outer
  // ends lie at 380 Hz, which suits the loop.
  t.Add(NoiseSpec{Filter::Band, 380, 720, 2.2f, 0.4f, {0.6f, 0, 1, 0.6f}, 520}, 0,
        (kSnow + kSeam) / 2 + 0.4f);
  t.Add(NoiseSpec{Filter::Band, 720, 380, 2.2f, 0.4f, {0.6f, 0, 1, 0.6f}, 521},
        (kSnow + kSeam) / 2 - 0.4f, (kSnow + kSeam) / 2 + 0.4f);
  t.Add(NoiseSpec{Filter::Low, 900, 0, 0.7f, 0.1f, {0, 0, 1, 0}, 522}, 0, kSnow + kSeam);
  const float tinkles[] = {0.6f, 1.7f, 2.5f, 3.3f};
  // The modulo yields 27, 32, 29 and 34 semitones, so the tinkles hop about instead of climbing.
  for (int i = 0; i < 4; ++i)
    t.Chime(tinkles[i], Note(static_cast<float>(27 + (i * 5) % 8)), 0.05f);
  t.CrossFadeLoop(kSeam);
  t.Finish(0.5f);
  return t;
}

// The bright crack is over by 0.3 s, while the rumble and the low tone start almost with it and
// last beyond 2.8 s. The second roll swells from 0.9 s to keep the long tail from fading evenly.
Track Thunder() {
  Track t(kThunder);
  t.Add(NoiseSpec{Filter::High, 1500, 0, 0.7f, 0.8f, {0.001f, 0.07f, 0, 0.05f}, 530}, 0, 0.3f);
  t.Add(NoiseSpec{Filter::Low, 260, 70, 0.9f, 1.0f, {0.04f, 0.9f, 0.15f, 0.9f}, 531}, 0.02f, 2.9f);
  t.Add(Tone{.startHz = 46,
             .endHz = 34,
             .gain = 0.35f,
             .env = {0.05f, 0.8f, 0.1f, 0.8f},
             .vibratoHz = 3,
             .vibratoDepth = 2},
        0.05f, 2.8f);
  t.Add(NoiseSpec{Filter::Low, 180, 0, 1.2f, 0.5f, {0.2f, 0.4f, 0, 0.4f}, 532}, 0.9f,
        1.4f);  // a second roll
  t.Finish(0.9f);
  t.Declick();
  return t;
}

// Built like the rain: steady noise with seeded events kept clear of the seam. The bubbles lie
// lower, at 320 to 620 Hz, and slide up where the drops slide down.
Track Waterfall() {
  Track t(kWaterfall + kSeam);
  t.Add(NoiseSpec{Filter::Low, 2600, 0, 0.6f, 0.6f, {0, 0, 1, 0}, 540}, 0, kWaterfall + kSeam);
  t.Add(NoiseSpec{Filter::Band, 750, 0, 0.5f, 0.4f, {0, 0, 1, 0}, 541}, 0, kWaterfall + kSeam);
  NoiseSource when(542);
  for (int i = 0; i < 40; ++i) {  // bubbles in the pool below
    const float at = (when.Next() * 0.5f + 0.5f) * (kWaterfall - 0.1f);
    const float hz = 320 + 300 * (when.Next() * 0.5f + 0.5f);
    t.Add(Tone{.startHz = hz, .endHz = hz * 1.6f, .gain = 0.1f, .env = {0.003f, 0.02f, 0, 0.01f}},
          at, 0.05f);
  }
  t.CrossFadeLoop(kSeam);
  t.Finish(0.65f);
  return t;
}

Track DinoRoar() {
  // A big, friendly growl: more cartoon than fright.
  Track t(kRoar);
  // Shared by the three layers so that they swell and die away as one voice.
  const Envelope roar{0.25f, 0, 1, 0.6f};
  t.Add(Tone{.startHz = 92,
             .endHz = 70,
             .wave = Wave::Saw,
             .gain = 0.45f,
             .env = roar,
             .vibratoHz = 11,
             .vibratoDepth = 1.6f},
        0, 1.9f);
  // At a ratio of 0.5 the modulator runs at 92.5 Hz, close to the saw's 92 Hz start, which ties
  // the two layers together and adds a growl below the carrier.
  t.Add(Fm{.carrierHz = 185, .ratio = 0.5f, .index = 4, .endHz = 140, .gain = 0.3f, .env = roar}, 0,
        1.9f);
  t.Add(NoiseSpec{Filter::Band, 420, 260, 1, 0.5f, roar, 550}, 0, 1.9f);
  t.Finish(0.85f);
  t.Declick();
  return t;
}

Track DinoSteps() {
  Track t(kSteps + 1);
  // One second apart in a 2 s loop: the stomp after 1.05 s is the next round's at 0.05 s, so the
  // gait stays even.
  for (float at : {0.05f, 1.05f}) {
    t.Add(Tone{.startHz = 75, .endHz = 32, .gain = 0.8f, .env = {0.002f, 0.2f, 0, 0.2f}}, at, 0.6f);
    t.Add(NoiseSpec{Filter::Low,
                    600,
                    0,
                    0.8f,
                    0.35f,
                    {0.002f, 0.12f, 0, 0.1f},
                    static_cast<uint32_t>(at * 100 + 560)},
          at, 0.4f);
  }
  t.WrapAt(kSteps);
  t.Finish(0.85f);
  return t;
}

// The second cry takes over at 0.55 s on the 1150 Hz where the first one ends, so the two sound
// like one voice going up and down. Move one time or pitch and the other has to follow.
Track Scream() {
  Track t(kScream);
  t.Add(Fm{.carrierHz = 860,
           .ratio = 1,
           .index = 2.4f,
           .endHz = 1150,
           .gain = 0.45f,
           .env = {0.03f, 0, 1, 0.3f}},
        0, 0.55f);
  t.Add(Fm{.carrierHz = 1150,
           .ratio = 1,
           .index = 2.0f,
           .endHz = 700,
           .gain = 0.45f,
           .env = {0.01f, 0, 1, 0.25f}},
        0.55f, 0.42f);
  // Starts an octave above the first cry's 860 Hz and runs across the join, which helps to cover
  // it.
  t.Add(Tone{.startHz = 1720,
             .endHz = 2000,
             .gain = 0.1f,
             .env = {0.03f, 0, 1, 0.3f},
             .vibratoHz = 9,
             .vibratoDepth = 0.8f},
        0, 0.9f);
  t.Finish();
  t.Declick();
  return t;
}

}  // namespace

// Loops are listed with their final length, such as 4 s for the rain, not with the longer one they
// are rendered at.
void AddNatureSounds(std::vector<Recipe>& out) {
  out.push_back({{"trees", kTrees, false, "rustling leaves and a rising magic chime"}, Trees});
  out.push_back({{"rain", kRain, true, "steady rain with drops"}, Rain});
  out.push_back({{"snow", kSnow, true, "a soft wind with far-off tinkles"}, Snow});
  out.push_back({{"thunder", kThunder, false, "a crack and a long rumble"}, Thunder});
  out.push_back({{"waterfall", kWaterfall, true, "rushing water and bubbles"}, Waterfall});
  out.push_back({{"dinoRoar", kRoar, false, "a big friendly growl"}, DinoRoar});
  out.push_back({{"dinoWalk", kSteps, true, "heavy stomps, two a loop"}, DinoSteps});
  out.push_back({{"scream", kScream, false, "a cartoon eek, up and down"}, Scream});
}

}  // namespace echopet::sounds
