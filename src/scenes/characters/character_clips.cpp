/*
 * Writes the characters' animation clips in code, as key poses on a given rig. A clip function
 * fills Body values, where an untouched field keeps its rest value, and passes them with their
 * times to a ClipWriter, whose Finish gives the clip. Variants are usually copies of an earlier
 * pose with a few fields changed, so editing the first pose also changes its copies. Looping clips
 * end on the pose they began with, and one-shot clips start and end at rest, so neither jumps at
 * its ends. BuildCharacterClips runs them all for one rig.
 */
#include "scenes/characters/character_clips.h"

#include "scenes/characters/character_bones.h"
#include "scenes/characters/clip_writer.h"

namespace echopet::characters {
namespace {

using ep::Vec3;
using ep::WrapMode;

// How far the pelvis drops for the character to sit on the ground.
float SitDrop(const Rig& rig) {
  // A pelvis resting at 0.75 drops by 0.43, to 0.32 above the ground; one resting lower than 0.32
  // would give a negative drop and be raised.
  return rig.RestPosition(bones::kPelvis).y - 0.32f;
}

// Four seconds of breathing, looking left on one breath and right on the next.
ep::AnimationClip Idle(const Rig& rig) {
  ClipWriter w(rig, clips::kIdle, WrapMode::Loop, 4);
  Body rest;
  Body inhaleLookLeft;
  inhaleLookLeft.breath = {1.02f, 1.035f, 1.02f};
  inhaleLookLeft.head = {-3, -16, -4};
  inhaleLookLeft.Arms({0, 0, 4}).Ears({0, 0, 6});
  inhaleLookLeft.tail = {0, 0, 16};
  Body exhale;
  exhale.tail = {0, 0, -14};
  exhale.head = {2, 0, 0};
  // Keeps the breath, arms and tail of the left look; only the head and ears are replaced.
  Body inhaleLookRight = inhaleLookLeft;
  inhaleLookRight.head = {-2, 16, 4};
  inhaleLookRight.Ears({0, 0, -4});
  w.At(0, rest).At(1, inhaleLookLeft).At(2, exhale).At(3, inhaleLookRight).At(4, rest);
  w.Blink(1.45f).Blink(3.5f);
  return w.Finish();
}

// A livelier idle: thirteen keys 0.2 apart, with the tail swapping sides at each one and the head
// tilting the other way from the seventh.
ep::AnimationClip Idle2(const Rig& rig) {
  ClipWriter w(rig, clips::kIdle2, WrapMode::Loop, 2.4f);
  for (int i = 0; i <= 12; ++i) {
    const float t = 0.2f * i;
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    Body b;
    b.tail = {-10, 0, 38 * side};
    b.tail1 = {0, 0, 20 * side};
    b.hips = {0, i % 2 == 0 ? 0.0f : 0.05f, 0};
    b.head = {6, 0, i < 6 ? 9.0f : -9.0f};
    b.mouth = 0.35f;
    b.breath = {1, i % 2 == 0 ? 1.0f : 1.03f, 1};
    b.Ears({0, 0, i % 2 == 0 ? 4.0f : 12.0f});
    b.Arms({0, 0, 5});
    // The first and last keys become the rest pose, so the loop closes and joins on to other clips
    // that begin at rest.
    if (i == 0 || i == 12) b = Body{};
    w.At(t, b);
  }
  w.Blink(1.1f);
  return w.Finish();
}

// The character sits on the ground with its legs forward and eyes almost shut; between the two
// poses only the breath and a slight lift of the head change.
ep::AnimationClip Sleep(const Rig& rig) {
  ClipWriter w(rig, clips::kSleep, WrapMode::Loop, 3);
  Body curled;
  // The drop is taken from the rig, so characters with different leg lengths still come down to
  // the same height.
  curled.hips = {0, -SitDrop(rig), 0.05f};
  curled.Legs({82, 0, 6}, {-12, 0, 0});
  curled.spine = {-9, 0, 0};
  curled.chest = {-6, 0, 0};
  curled.neck = {-4, 0, 6};
  curled.head = {-8, 0, 18};
  curled.Arms({58, 0, -14}, {40, 0, 0});
  curled.Ears({0, 0, 10});
  curled.tail = {60, 0, 0};
  curled.eyes = 0.08f;
  Body breathIn = curled;
  breathIn.breath = {1.04f, 1.06f, 1.05f};
  breathIn.head = {-5, 0, 16};
  w.At(0, curled).At(1.5f, breathIn).At(3, curled);
  return w.Finish();
}

// Holds a pose in the air, with the arms, legs and ears fluttering. The hips rise by just 0.1, so
// the clip does not itself carry the character up.
ep::AnimationClip Jump(const Rig& rig) {
  ClipWriter w(rig, clips::kJump, WrapMode::Loop, 0.8f);
  Body up;
  up.hips = {0, 0.1f, 0};
  up.Arms({0, 0, 140}, {0, 0, 20});
  up.Legs({40, 0, 0}, {-65, 0, 0});
  up.spine = {6, 0, 0};
  up.head = {12, 0, 0};
  up.mouth = 0.8f;
  up.eyes = 1.15f;
  up.Ears({0, 0, 35});
  up.tail = {-30, 0, 0};
  Body flutter = up;
  flutter.Arms({0, 0, 118}, {0, 0, 30});
  flutter.Legs({32, 0, 0}, {-55, 0, 0});
  flutter.Ears({0, 0, 55});
  w.At(0, up).At(0.4f, flutter).At(0.8f, up);
  return w.Finish();
}

ep::AnimationClip Fall(const Rig& rig) {
  ClipWriter w(rig, clips::kFall, WrapMode::Loop, 0.6f);
  Body a;
  a.armL = {0, 0, 165};
  a.armR = Mirrored({0, 0, 125});
  a.legL = {-12, 0, 4};
  a.legR = Mirrored({8, 0, 4});
  a.head = {16, 0, 0};
  a.mouth = 0.9f;
  a.eyes = 1.2f;
  a.Ears({0, 0, 65});
  a.tail = {-40, 0, 0};
  // The second pose is the first with the left and right limbs exchanged: the arm at 165 degrees
  // goes to 125 and the other way round, which makes the flailing.
  Body b = a;
  b.armL = {0, 0, 125};
  b.armR = Mirrored({0, 0, 165});
  b.legL = {8, 0, 4};
  b.legR = Mirrored({-12, 0, 4});
  w.At(0, a).At(0.3f, b).At(0.6f, a);
  return w.Finish();
}

// One stride of walking or running: `reach` degrees of leg swing.
ep::AnimationClip Stride(const Rig& rig, const char* name, float length, float reach, float bob,
                         float lean, float mouth) {
  // Keys go contact, passing, contact, passing, contact at quarters of the length. For a walk with
  // reach 24, the first contact has the left leg at +24 and the right at -24, and the third key
  // swaps them.
  ClipWriter w(rig, name, WrapMode::Loop, length);
  auto contact = [&](float side) {
    Body b;
    b.legL = {reach * side, 0, 0};
    b.legR = {-reach * side, 0, 0};
    b.kneeL = {side > 0 ? -8.0f : -reach, 0, 0};
    b.kneeR = {side > 0 ? -reach : -8.0f, 0, 0};
    // Arms swing against the leg on their own side, at nine tenths of its reach.
    b.armL = {-reach * side * 0.9f, 0, 5};
    b.armR = Mirrored({reach * side * 0.9f, 0, 5});
    b.foreL = b.foreR = {reach * 0.8f, 0, 0};
    b.spine = {lean, 6 * side, 0};
    // Takes back 70 percent of the lean so the face stays up: a run leaning -14 turns the head by
    // +9.8.
    b.head = {-lean * 0.7f, -4 * side, 0};
    b.tail = {0, 0, 18 * side};
    b.Ears({0, 0, 8});
    b.mouth = mouth;
    return b;
  };
  auto passing = [&](float side) {
    // Side 0 brings the legs and arms to the middle of their swing. The knees it picks are
    // replaced below, where the leg coming forward folds to 1.3 times the reach to clear the
    // ground.
    Body b = contact(0);
    b.hips = {0, bob, 0};
    b.kneeL = {side > 0 ? -reach * 1.3f : 0.0f, 0, 0};
    b.kneeR = {side > 0 ? 0.0f : -reach * 1.3f, 0, 0};
    b.Ears({0, 0, 20});
    return b;
  };
  // After a contact with the left leg in front, passing(-1) bends the right knee, since the right
  // leg is the one that swings through next.
  w.At(0, contact(1))
      .At(length * 0.25f, passing(-1))
      .At(length * 0.5f, contact(-1))
      .At(length * 0.75f, passing(1))
      .At(length, contact(1));
  return w.Finish();
}

// A crouch to gather, a leap with the arms up, a wave near the top and a softer crouch to land.
ep::AnimationClip Success(const Rig& rig) {
  ClipWriter w(rig, clips::kSuccess, WrapMode::Once, 1.2f);
  Body crouch;
  crouch.hips = {0, -0.16f, 0};
  crouch.Legs({30, 0, 0}, {-60, 0, 0});
  crouch.Arms({-25, 0, 10});
  crouch.spine = {-8, 0, 0};
  Body cheer;
  cheer.hips = {0, 0.45f, 0};
  cheer.Arms({0, 0, 150}, {0, 0, 15});
  cheer.Legs({-6, 0, 8}, {-20, 0, 0});
  cheer.head = {16, 0, 0};
  cheer.mouth = 1;
  cheer.eyes = 0.25f;
  cheer.Ears({0, 0, 45});
  cheer.tail = {-20, 0, 30};
  Body wave = cheer;
  wave.hips = {0, 0.32f, 0};
  wave.Arms({0, 0, 168}, {0, 0, 30});
  wave.tail = {-20, 0, -30};
  // Reuses the crouch's bent legs with half its dip, -0.08 against -0.16.
  Body land = crouch;
  land.hips = {0, -0.08f, 0};
  land.mouth = 0.6f;
  land.eyes = 0.25f;
  w.At(0, Body{}).At(0.2f, crouch).At(0.45f, cheer).At(0.75f, wave).At(1.0f, land).At(1.2f, Body{});
  return w.Finish();
}

ep::AnimationClip Fart(const Rig& rig) {
  ClipWriter w(rig, clips::kFart, WrapMode::Once, 2);
  Body squat;
  squat.hips = {0, -0.1f, 0.05f};
  squat.Legs({18, 0, 4}, {-30, 0, 0});
  squat.spine = {-14, 0, 0};
  squat.head = {-4, 48, 0};  // a look back over the shoulder
  squat.eyes = 1.2f;
  squat.tail = {-35, 0, 0};
  Body pop = squat;
  pop.hips = {0, 0.1f, 0.05f};
  pop.headSquash = {1.1f, 0.92f, 1.1f};
  pop.head = {6, 20, 0};
  pop.eyes = 0.15f;
  pop.Arms({0, 0, 35});
  pop.tail = {-60, 0, 0};
  Body giggle;
  giggle.armR = Mirrored({100, 0, -25});  // a paw over the mouth
  giggle.foreR = Mirrored({60, 0, 0});
  giggle.head = {-6, 0, 9};
  giggle.mouth = 0.45f;
  giggle.eyes = 0.3f;
  giggle.tail = {0, 0, 20};
  Body giggle2 = giggle;
  giggle2.head = {-6, 0, -9};
  giggle2.tail = {0, 0, -20};
  // Keying the squat at both 0.4 and 0.9 holds it for half a second; the pop then follows within
  // 0.1, which makes it sudden.
  w.At(0, Body{}).At(0.4f, squat).At(0.9f, squat).At(1.0f, pop).At(1.3f, giggle);
  w.At(1.55f, giggle2).At(1.75f, giggle).At(2, Body{});
  return w.Finish();
}

ep::AnimationClip Hit(const Rig& rig) {
  ClipWriter w(rig, clips::kHit, WrapMode::Once, 3);
  Body snap;
  snap.head = {26, 0, 0};
  snap.headSquash = {1.15f, 0.85f, 1.1f};
  snap.spine = {10, 0, 0};
  snap.Arms({0, 0, 42});
  snap.eyes = 0.1f;
  snap.mouth = 0.5f;
  snap.Ears({0, 0, 50});
  // One swing of the daze: `sway` of +1 or -1 sets its side and a smaller value weakens it. The
  // hips sink by 45 percent of a full sit, about 0.19 on a rig whose drop is 0.43.
  auto dizzy = [&](float sway) {
    Body b;
    b.hips = {0, -SitDrop(rig) * 0.45f, 0};
    b.Legs({35, 0, 6}, {-70, 0, 0});
    b.spine = {-12, 0, 10 * sway};
    b.neck = {-6, 0, 6 * sway};
    b.head = {-14, 12 * sway, 20 * sway};
    b.Arms({10, 0, 8}, {10, 0, 0});
    b.eyes = 0.35f;
    b.mouth = 0.6f;
    b.Ears({0, 0, -10 + 25 * sway});
    b.tail = {40, 0, 0};
    return b;
  };
  auto shake = [&](float yaw) {
    Body b;
    b.head = {0, yaw, 0};
    b.eyes = 0.6f;
    b.Ears({0, 0, yaw});
    return b;
  };
  // The head snaps back at 0.12, the body then sways from side to side every 0.4 seconds, and
  // shakes of 22, -22, 14 and -8 degrees die away before it returns to rest.
  w.At(0, Body{}).At(0.12f, snap).At(0.4f, dizzy(1)).At(0.8f, dizzy(-1)).At(1.2f, dizzy(1));
  w.At(1.6f, dizzy(-1)).At(2.0f, dizzy(0.8f)).At(2.3f, shake(22)).At(2.45f, shake(-22));
  w.At(2.6f, shake(14)).At(2.75f, shake(-8)).At(3, Body{});
  return w.Finish();
}

// Squash, overshoot and settle: the head is pressed to 0.8 of its height, springs to 1.08 and
// comes back through 0.97. Width and depth change the opposite way, so its volume looks about the
// same.
ep::AnimationClip HitStart(const Rig& rig) {
  ClipWriter w(rig, clips::kHitStart, WrapMode::Once, 0.6f);
  Body bonk;
  bonk.headSquash = {1.16f, 0.8f, 1.12f};
  bonk.head = {-14, 0, 0};
  bonk.neck = {-6, 0, 0};
  bonk.spine = {-6, 0, 0};
  bonk.hips = {0, -0.06f, 0};
  bonk.eyes = 0.1f;
  bonk.mouth = 0.3f;
  bonk.Ears({0, 0, 38});
  bonk.Arms({0, 0, 20});
  Body rebound;
  rebound.headSquash = {0.94f, 1.08f, 0.96f};
  rebound.head = {4, 0, 0};
  rebound.eyes = 1.12f;
  Body settle;
  settle.headSquash = {1.03f, 0.97f, 1.02f};
  w.At(0, Body{}).At(0.1f, bonk).At(0.3f, rebound).At(0.45f, settle).At(0.6f, Body{});
  return w.Finish();
}

// Eight wriggles 0.12 apart, from 0.12 to 0.96, lean to alternate sides and kick one leg at a time
// before the pose relaxes.
ep::AnimationClip Tickling(const Rig& rig) {
  ClipWriter w(rig, clips::kTickling, WrapMode::Once, 1.3f);
  w.At(0, Body{});
  for (int i = 0; i < 8; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    Body b;
    b.spine = {0, 0, 12 * side};
    b.chest = {4, 0, 6 * side};
    b.head = {18, 0, -10 * side};
    b.mouth = 1;
    b.eyes = 0.15f;
    b.Arms({50, 0, -18}, {60, 0, 0});  // hugging the tummy
    b.legL = {side > 0 ? 24.0f : 0.0f, 0, 0};
    b.legR = {side > 0 ? 0.0f : 24.0f, 0, 0};
    b.hips = {0, 0.04f * (i % 2), 0};
    b.tail = {0, 0, 30 * side};
    b.Ears({0, 0, 20 * side});
    w.At(0.12f + 0.12f * i, b);
  }
  Body relax;
  relax.head = {5, 0, 0};
  relax.eyes = 0.5f;
  relax.mouth = 0.4f;
  w.At(1.15f, relax).At(1.3f, Body{});
  return w.Finish();
}

// A slap that throws the head toward `side` (+1: the character's left, the +x side).
ep::AnimationClip Slap(const Rig& rig, const char* name, float side) {
  // `side` flips the head, spine and tail, and the arm on the side away from the throw flies out
  // further, 45 degrees against 20.
  ClipWriter w(rig, name, WrapMode::Once, 2);
  Body struck;
  struck.head = {-4, -40 * side, -22 * side};
  struck.headSquash = {0.92f, 1.0f, 1.05f};
  struck.neck = {0, -10 * side, -8 * side};
  struck.spine = {0, -8 * side, -6 * side};
  struck.eyes = 0.12f;
  struck.mouth = 0.5f;
  struck.earL = {0, 0, 40};
  struck.earR = Mirrored({0, 0, 40});
  struck.armL = {0, 0, side > 0 ? 20.0f : 45.0f};
  struck.armR = Mirrored({0, 0, side > 0 ? 45.0f : 20.0f});
  struck.tail = {0, 0, 30 * side};
  Body wobble = struck;
  wobble.head = {-4, -30 * side, -16 * side};
  wobble.eyes = 0.4f;
  // Returning to the struck pose at 1.3 makes the head rock out once more before it recovers.
  w.At(0, Body{}).At(0.12f, struck).At(0.7f, wobble).At(1.3f, struck).At(2, Body{});
  return w.Finish();
}

ep::AnimationClip TowelDry(const Rig& rig) {
  ClipWriter w(rig, clips::kTowel, WrapMode::Once, 2);
  w.At(0, Body{});
  for (int i = 0; i < 12; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    Body b;
    b.spine = {0, 18 * side, 6 * side};
    b.chest = {0, 10 * side, 0};
    // Turns against the spine and chest, whose 18 and 10 degrees add up to 28; the head takes back
    // 25, so the face stays nearly forward while the body twists.
    b.head = {0, -25 * side, -8 * side};
    b.Ears({0, 0, 50 * side});
    b.tail = {0, 0, 30 * side};
    b.eyes = 0.2f;
    b.mouth = 0.3f;
    b.Arms({0, 0, 20});
    w.At(0.2f + 0.1f * i, b);
  }
  Body settle;
  settle.Arms({0, 0, 10});
  settle.head = {4, 0, 0};
  w.At(1.6f, settle).Blink(1.7f).At(2, Body{});
  return w.Finish();
}

ep::AnimationClip Listen(const Rig& rig) {
  ClipWriter w(rig, clips::kListen, WrapMode::Loop, 2);
  Body tilt;
  tilt.head = {-4, 0, 16};
  tilt.neck = {0, 0, 4};
  tilt.chest = {-6, 0, 0};
  tilt.earL = {-10, 0, 55};  // the left ear pricked up
  tilt.earR = Mirrored({0, 0, -4});
  tilt.eyes = 1.1f;
  tilt.Arms({6, 0, 4});
  Body more = tilt;
  more.head = {-2, 4, 20};
  more.earL = {-14, 0, 62};
  // The eyes are masked out of these keys and written on their own below, so the poses' eye values
  // do not disturb the blink. Both outer eye keys, and the level given to Blink, are the same wide
  // 1.1.
  w.At(0, tilt, kAllParts & ~kEyes).At(1, more, kAllParts & ~kEyes).At(2, tilt, kAllParts & ~kEyes);
  w.Eyes(0, 1.1f).Blink(1.4f, 0.14f, 1.1f).Eyes(2, 1.1f);
  return w.Finish();
}

ep::AnimationClip Dance(const Rig& rig) {
  // Eight half beats of a 120-a-minute bar: the hips dip on the off-beats, the body
  // sways and the arms take turns in the air.
  ClipWriter w(rig, clips::kDance, WrapMode::Loop, 2);
  for (int i = 0; i <= 8; ++i) {
    // Two keys make a beat. Key 3 is beat 1 on its off-beat, so the hips dip and the body leans to
    // the other side; key 8 wraps to beat 0 and repeats key 0, which closes the loop.
    const int beat = (i / 2) % 4;
    const bool offBeat = i % 2 == 1;
    const float side = beat % 2 == 0 ? 1.0f : -1.0f;
    Body b;
    b.hips = {0, offBeat ? -0.12f : 0.0f, 0};
    b.hipsTurn = {0, 14 * side, 0};
    b.spine = {0, 0, 10 * side};
    b.head = {offBeat ? -8.0f : 4.0f, 0, -10 * side};
    b.armL = side > 0 ? Vec3(0, 0, 150) : Vec3(0, 0, 35);
    b.foreL = side > 0 ? Vec3(0, 0, 40) : Vec3(0, 0, 0);
    b.armR = Mirrored(side > 0 ? Vec3(0, 0, 35) : Vec3(0, 0, 150));
    b.foreR = Mirrored(side > 0 ? Vec3(0, 0, 0) : Vec3(0, 0, 40));
    b.legL = {side > 0 ? 16.0f : 0.0f, 0, 6};
    b.legR = Mirrored({side > 0 ? 0.0f : 16.0f, 0, 6});
    b.kneeL = {side > 0 ? -24.0f : 0.0f, 0, 0};
    b.kneeR = {side > 0 ? 0.0f : -24.0f, 0, 0};
    b.tail = {0, 0, 32 * side};
    b.Ears({0, 0, offBeat ? 35.0f : 10.0f});
    b.mouth = offBeat ? 0.3f : 0.7f;
    // Without eye keys, the dance leaves blinking to the clip it plays over.
    w.At(0.25f * i, b, kAllParts & ~kEyes);
  }
  return w.Finish();
}

// Each syllable is a time and how far the mouth opens, and the opening also scales the nod, breath
// and gesture. At 0.1 in kTalk1 an opening of 0.9 nods the head by 2.7 degrees and lifts the right
// arm by 36.
ep::AnimationClip Talk(const Rig& rig, const char* name, float length,
                       std::initializer_list<std::pair<float, float>> syllables, bool openArms) {
  ClipWriter w(rig, name, WrapMode::Loop, length);
  constexpr uint32_t kTalkParts = kTorso | kHeadPart | kMouth | kArms;
  int i = 0;
  for (auto [t, open] : syllables) {
    const float side = i++ % 2 == 0 ? 1.0f : -1.0f;
    // Compared exactly, so the last syllable's time must be the same literal as `length`. The end
    // keys then set just the mouth and leave the rest of the body at rest, so the loop joins.
    const bool ends = t == 0 || t == length;
    Body b;
    b.mouth = open;
    if (!ends) {
      b.head = {3 * open, openArms ? 0.0f : 4 * side, (openArms ? 6.0f : 2.0f) * side};
      b.chest = {-2 * open, 0, 0};
      b.breath = {1, 1 + 0.02f * open, 1};
      if (openArms)
        b.Arms({10, 0, 22 * open}, {20, 0, 0});
      else
        b.armR = Mirrored({40 * open, 0, -10 * open});
    }
    w.At(t, b, kTalkParts);
  }
  return w.Finish();
}

}  // namespace

// Holds the same nineteen clips that BuildCharacterClips makes, but in another order, so match
// them by name and not by index. A new clip has to be added in both places.
const std::vector<std::string>& CharacterClipNames() {
  static const std::vector<std::string> names = {
      clips::kIdle,      clips::kIdle2,    clips::kListen, clips::kTalk1,    clips::kTalk2,
      clips::kWalk,      clips::kRun,      clips::kJump,   clips::kFall,     clips::kSuccess,
      clips::kDance,     clips::kHitStart, clips::kHit,    clips::kTickling, clips::kSlapLeft,
      clips::kSlapRight, clips::kTowel,    clips::kFart,   clips::kSleep};
  return names;
}

const std::vector<std::string>& TalkClipNames() {
  static const std::vector<std::string> names = {clips::kTalk1, clips::kTalk2};
  return names;
}

// Clips are built per rig, since sitting and staggering depend on its pelvis height.
std::vector<ep::AnimationClip> BuildCharacterClips(const Rig& rig) {
  std::vector<ep::AnimationClip> out;
  out.push_back(Idle(rig));
  out.push_back(Idle2(rig));
  out.push_back(Sleep(rig));
  out.push_back(Jump(rig));
  out.push_back(Fall(rig));
  // Walking and running differ only in these numbers: the run takes half the time, nearly doubles
  // the leg swing, leans further and opens the mouth.
  out.push_back(Stride(rig, clips::kWalk, 1.0f, 24, 0.06f, -2, 0));
  out.push_back(Stride(rig, clips::kRun, 0.5f, 46, 0.14f, -14, 0.5f));
  out.push_back(Success(rig));
  out.push_back(Fart(rig));
  out.push_back(Hit(rig));
  out.push_back(HitStart(rig));
  out.push_back(Tickling(rig));
  out.push_back(Slap(rig, clips::kSlapLeft, 1));
  out.push_back(Slap(rig, clips::kSlapRight, -1));
  out.push_back(TowelDry(rig));
  out.push_back(Listen(rig));
  out.push_back(Dance(rig));
  out.push_back(Talk(rig, clips::kTalk1, 0.6f,
                     {{0, 0}, {0.1f, 0.9f}, {0.2f, 0.3f}, {0.3f, 0.8f}, {0.45f, 0.15f}, {0.6f, 0}},
                     false));
  out.push_back(Talk(
      rig, clips::kTalk2, 0.8f,
      {{0, 0}, {0.12f, 0.7f}, {0.22f, 0.2f}, {0.36f, 1.0f}, {0.5f, 0.4f}, {0.62f, 0.8f}, {0.8f, 0}},
      true));
  return out;
}

}  // namespace echopet::characters
