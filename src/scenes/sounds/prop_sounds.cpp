// Room objects, the TV's click and the fairy's flaps and hops.
#include "scenes/sounds/recipes.h"

namespace echopet::sounds {
namespace {

using namespace synth;

// Lengths in seconds. The same constant sizes a recipe's track and fills its catalogue entry, so
// the two agree. The two looping sounds start with a longer track and are cut back to this length.
constexpr float kSponge = 1.0f, kShower = 2.0f, kDoor = 0.8f, kCupboard = 0.6f, kToy = 0.6f,
                kStar = 1.2f, kTap = 0.15f, kTvClick = 0.1f, kFlap = 0.5f, kFairyJump = 0.4f;
constexpr float kBoing = 0.7f, kSqueak = 0.45f, kRustle = 0.9f, kThud = 0.35f, kCreak = 1.1f,
                kGlug = 0.8f;

// The first stroke sounds from 0.32 s to 0.74 s, the second from 0.82 s to 1.24 s. The extra half
// second is room for that second tail, since Add drops whatever falls past the track's end.
Track Sponge() {
  // Two strokes a loop, the second running over the loop's seam.
  Track t(kSponge + 0.5f);
  for (int i = 0; i < 2; ++i) {
    const float at = 0.3f + 0.5f * i;
    // A different seed per stroke keeps the second from being an exact repeat of the first.
    t.Add(NoiseSpec{Filter::Band,
                    800,
                    1500,
                    1.6f,
                    0.45f,
                    {0.05f, 0, 1, 0.12f},
                    static_cast<uint32_t>(600 + i)},
          at + 0.02f, 0.42f);
    t.Add(Tone{.startHz = 210,
               .endHz = 320,
               .gain = 0.2f,
               .env = {0.02f, 0.1f, 0.2f, 0.08f},
               .vibratoHz = 20,
               .vibratoDepth = 1},
          at + 0.05f, 0.3f);
  }
  // The 0.24 s tail lands on the start and is over before the first stroke comes in at 0.32 s.
  // Folding comes before Finish so that the limiter sees the summed samples. A Declick here would
  // put a dip at the seam.
  t.WrapAt(kSponge);
  t.Finish(0.6f);
  return t;
}

Track Shower() {
  Track t(kShower + 0.3f);
  t.Add(NoiseSpec{Filter::High, 2800, 0, 0.7f, 0.4f, {0, 0, 1, 0}, 610}, 0, kShower + 0.3f);
  t.Add(NoiseSpec{Filter::Band, 5200, 0, 0.8f, 0.3f, {0, 0, 1, 0}, 611}, 0, kShower + 0.3f);
  // Blends the extra 0.3 s into the start and removes it, leaving the 2 s loop. The noise holds
  // one level throughout, so folding the tail on top, as Sponge does, would make the start louder
  // than the rest.
  t.CrossFadeLoop(0.3f);
  t.Finish(0.55f);
  return t;
}

// The wavering saw and the noise share their timing, 0 to 0.55 s, so they are heard as one sliding
// door. The knock follows at 0.58 s and ends at 0.78 s, just inside the 0.8 s track.
Track Door() {
  Track t(kDoor);
  t.Add(Tone{.startHz = 170,
             .endHz = 140,
             .wave = Wave::Saw,
             .gain = 0.25f,
             .env = {0.05f, 0, 1, 0.15f},
             .vibratoHz = 24,
             .vibratoDepth = 0.7f},
        0, 0.55f);
  t.Add(NoiseSpec{Filter::Band, 700, 0, 1.2f, 0.2f, {0.05f, 0, 1, 0.15f}, 620}, 0, 0.55f);
  t.Add(Tone{.startHz = 210, .endHz = 110, .gain = 0.6f, .env = {0.001f, 0.05f, 0, 0.04f}}, 0.58f,
        0.2f);
  t.Finish(0.75f);
  t.Declick();
  return t;
}

Track Cupboard() {
  Track t(kCupboard);
  t.Add(NoiseSpec{Filter::Band, 480, 900, 1.5f, 0.45f, {0.03f, 0, 1, 0.06f}, 630}, 0, 0.3f);
  t.Add(Tone{.startHz = 150, .endHz = 90, .gain = 0.55f, .env = {0.001f, 0.05f, 0, 0.03f}}, 0.31f,
        0.15f);
  // The chime would ring for 1.3 s, but the track ends 0.24 s after it starts. It is cut while
  // still sounding, and the Declick below keeps that cut from clicking.
  t.Chime(0.36f, Note(27), 0.15f);
  t.Finish(0.75f);
  t.Declick();
  return t;
}

// The first squeak glides up and the second, after a short gap, glides down. The second ends at
// 0.48 s, so lengthening either one means checking both the gap and kToy.
Track Toy() {
  Track t(kToy);
  t.Add(Tone{.startHz = 880,
             .endHz = 1400,
             .wave = Wave::Square,
             .gain = 0.3f,
             .env = {0.01f, 0, 1, 0.04f},
             .vibratoHz = 18,
             .vibratoDepth = 0.7f},
        0.01f, 0.18f);
  t.Add(Tone{.startHz = 1300,
             .endHz = 800,
             .wave = Wave::Square,
             .gain = 0.3f,
             .env = {0.01f, 0, 1, 0.06f},
             .vibratoHz = 18,
             .vibratoDepth = 0.7f},
        0.26f, 0.22f);
  t.Finish(0.7f);
  t.Declick();
  return t;
}

Track Star() {
  Track t(kStar);
  const int twinkle[] = {27, 31, 34, 39};
  // The notes lie 0, 4, 7 and 12 semitones above the first, a major chord up to its octave. They
  // start 0.09 s apart and ring over one another, so the sum relies on Finish to bring it back to
  // level.
  for (int i = 0; i < 4; ++i)
    t.Chime(0.02f + 0.09f * i, Note(static_cast<float>(twinkle[i])), 0.25f);
  t.Add(NoiseSpec{Filter::High, 8000, 0, 0.7f, 0.05f, {0.05f, 0.3f, 0, 0.2f}, 640}, 0, 0.9f);
  t.Finish(0.75f);
  t.Declick();
  return t;
}

Track Tap() {
  Track t(kTap);
  t.Add(Tone{.startHz = 650, .endHz = 1150, .gain = 0.6f, .env = {0.001f, 0.03f, 0, 0.02f}}, 0,
        0.12f);
  t.Add(NoiseSpec{Filter::High, 3000, 0, 1, 0.2f, {0.0005f, 0.004f, 0, 0.003f}, 650}, 0, 0.02f);
  t.Finish(0.8f);
  // The default fade of 4 ms would outlast the tone's 1 ms attack and dull the front of the pop.
  t.Declick(0.001f);
  return t;
}

Track TvClick() {
  Track t(kTvClick);
  t.Add(NoiseSpec{Filter::High, 4200, 0, 1, 0.7f, {0.0003f, 0.004f, 0, 0.003f}, 660}, 0, 0.02f);
  // Two ticks 41 ms apart, the second lower and quieter. With endHz left at 0 they hold their
  // pitch.
  t.Add(Tone{.startHz = 2100, .gain = 0.3f, .env = {0.0005f, 0.008f, 0, 0.005f}}, 0.004f, 0.04f);
  t.Add(Tone{.startHz = 1500, .gain = 0.2f, .env = {0.0005f, 0.006f, 0, 0.005f}}, 0.045f, 0.03f);
  t.Finish(0.7f);
  t.Declick(0.0005f);
  return t;
}

Track Flap() {
  Track t(kFlap);
  // Flaps start at 0.02, 0.17 and 0.32 s and last 0.13 s, which leaves 0.02 s of silence between
  // them. The falling filter frequency darkens each one as it fades.
  for (int i = 0; i < 3; ++i)
    t.Add(NoiseSpec{Filter::Band,
                    650,
                    420,
                    0.8f,
                    0.6f,
                    {0.01f, 0.05f, 0, 0.03f},
                    static_cast<uint32_t>(670 + i)},
          0.02f + 0.15f * i, 0.13f);
  t.Finish(0.7f);
  t.Declick();
  return t;
}

Track FairyJump() {
  Track t(kFairyJump);
  t.Add(NoiseSpec{Filter::Band, 700, 4200, 1.2f, 0.35f, {0.02f, 0, 1, 0.1f}, 680}, 0, 0.3f);
  t.Add(Tone{.startHz = 600,
             .endHz = 1500,
             .wave = Wave::Triangle,
             .gain = 0.25f,
             .env = {0.01f, 0, 1, 0.08f}},
        0, 0.25f);
  t.Chime(0.2f, Note(27), 0.15f);
  t.Finish(0.7f);
  t.Declick();
  return t;
}

Track Boing() {
  // A spring: a low twang that wobbles up and settles.
  Track t(kBoing);
  // The pitch triples over 0.6 s while the vibrato swings it 2.5 semitones either way, about six
  // times. The envelope falls toward a tenth of full level, so the later wobbles are faint.
  t.Add(Tone{.startHz = 140,
             .endHz = 420,
             .wave = Wave::Triangle,
             .gain = 0.6f,
             .env = {0.002f, 0.25f, 0.1f, 0.1f},
             .vibratoHz = 11,
             .vibratoDepth = 2.5f},
        0, 0.6f);
  t.Kick(0, 0.35f);
  t.Finish(0.8f);
  t.Declick();
  return t;
}

Track Squeak() {
  // A rubber duck: two nasal honks, the second higher.
  Track t(kSqueak);
  // The first honk glides from 620 to 980 Hz, the second from 800 to 1200 Hz.
  for (int i = 0; i < 2; ++i)
    t.Add(Tone{.startHz = 620.0f + 180 * i,
               .endHz = 980.0f + 220 * i,
               .wave = Wave::Pulse,
               .gain = 0.35f,
               .env = {0.01f, 0, 1, 0.05f},
               .vibratoHz = 35,
               .vibratoDepth = 0.4f},
          0.02f + 0.2f * i, 0.16f);
  t.Finish(0.7f);
  t.Declick();
  return t;
}

Track Rustle() {
  // Leaves shaken: soft bursts of bright noise.
  Track t(kRustle);
  // Starting frequencies run 2600, 3100, 3600, 2600, 3100 Hz, so neighbouring bursts differ. A
  // burst lasts 0.22 s and the next starts after 0.15 s, so they overlap into one continuous
  // rustle.
  for (int i = 0; i < 5; ++i)
    t.Add(NoiseSpec{Filter::Band,
                    2600.0f + 500 * (i % 3),
                    1800,
                    0.9f,
                    0.5f,
                    {0.02f, 0.08f, 0.2f, 0.05f},
                    static_cast<uint32_t>(700 + i)},
          0.03f + 0.15f * i, 0.22f);
  t.Finish(0.6f);
  t.Declick();
  return t;
}

Track Thud() {
  // A punch into a heavy bag: a dull low knock with a leathery slap.
  Track t(kThud);
  t.Add(Tone{.startHz = 95, .endHz = 55, .gain = 0.8f, .env = {0.001f, 0.08f, 0, 0.05f}}, 0, 0.3f);
  // The slap decays with a time constant of 30 ms against the knock's 80 ms, so it colours the
  // impact and leaves the low tone to ring alone.
  t.Add(NoiseSpec{Filter::Low, 900, 300, 0.8f, 0.5f, {0.001f, 0.03f, 0, 0.02f}, 710}, 0, 0.12f);
  t.Finish(0.85f);
  t.Declick();
  return t;
}

Track Creak() {
  // A swing's chain: a rusty squeal there and back.
  Track t(kCreak);
  // The second squeal falls through nearly the range the first one climbed, after a gap of 0.07 s.
  for (int i = 0; i < 2; ++i)
    t.Add(Tone{.startHz = i ? 760.0f : 540.0f,
               .endHz = i ? 520.0f : 780.0f,
               .wave = Wave::Saw,
               .gain = 0.22f,
               .env = {0.06f, 0, 1, 0.1f},
               .vibratoHz = 48,
               .vibratoDepth = 0.8f},
          0.02f + 0.52f * i, 0.45f);
  t.Finish(0.55f);
  t.Declick();
  return t;
}

Track Glug() {
  // A drink from the bottle: bubbles rising in pitch.
  Track t(kGlug);
  // Both ends of the glide move up per bubble: the first runs from 260 to 520 Hz, the last from
  // 380 to 700 Hz.
  for (int i = 0; i < 4; ++i)
    t.Add(Tone{.startHz = 260.0f + 40 * i,
               .endHz = 520.0f + 60 * i,
               .gain = 0.5f,
               .env = {0.005f, 0.05f, 0, 0.03f}},
          0.04f + 0.17f * i, 0.12f);
  t.Finish(0.7f);
  t.Declick();
  return t;
}

}  // namespace

// Stores the functions without running them, so filling the table is cheap. The names are lookup
// keys and have to be unique across the groups, because a search stops at the first match. A
// recipe marked as looping must end in WrapAt or CrossFadeLoop and leave out Declick.
void AddPropSounds(std::vector<Recipe>& out) {
  out.push_back({{"sponge", kSponge, true, "a squishy scrub"}, Sponge});
  out.push_back({{"shower", kShower, true, "a hissing shower spray"}, Shower});
  out.push_back({{"door", kDoor, false, "a creaking slide and a knock shut"}, Door});
  out.push_back(
      {{"cupboard", kCupboard, false, "a drawer sliding out, a clunk and a chime"}, Cupboard});
  out.push_back({{"toy", kToy, false, "a squeaky toy, squeezed twice"}, Toy});
  out.push_back({{"star", kStar, false, "a rising twinkle"}, Star});
  out.push_back({{"tap", kTap, false, "a small pop for a tapped thing"}, Tap});
  out.push_back({{"tvClick", kTvClick, false, "the TV's switch click"}, TvClick});
  out.push_back({{"birdFly", kFlap, false, "three wing flaps"}, Flap});
  out.push_back({{"fairyJump", kFairyJump, false, "a sparkly whoosh up"}, FairyJump});
  out.push_back({{"boing", kBoing, false, "a springy twang"}, Boing});
  out.push_back({{"squeak", kSqueak, false, "a rubber duck's two honks"}, Squeak});
  out.push_back({{"rustle", kRustle, false, "leaves shaken"}, Rustle});
  out.push_back({{"thud", kThud, false, "a punch into a heavy bag"}, Thud});
  out.push_back({{"creak", kCreak, false, "a swing's chain squealing there and back"}, Creak});
  out.push_back({{"glug", kGlug, false, "bubbles of a drink"}, Glug});
}

}  // namespace echopet::sounds
