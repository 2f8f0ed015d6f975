// The owl: a round brown body with a pale speckled belly, a heart-shaped face with huge
// orange eyes, a little hooked beak, ear tufts, broad wings and orange feet.
#include "scenes/characters/character_bones.h"
#include "scenes/characters/character_parts.h"
#include "scenes/characters/species.h"

namespace echopet::characters {
namespace {

using ep::PrimitiveType;
using ep::Vec3;
using namespace bones;

constexpr uint32_t kFeather = 0x8E5B3A, kWing = 0x6A4024, kBelly = 0xF0DAB0, kFace = 0xF7E9CC,
                   kSpeck = 0xA8784E, kBeak = 0xF2A532, kFeet = 0xF0A030;
const Vec3 kHeadSemi{1.05f, 0.88f, 0.9f};
// Position and half-sizes of the right-hand face disc; the other one is its mirror image. The z of
// kDisc is unused, since the depth is worked out from the head's surface.
const Vec3 kDisc{0.36f, 0.06f, 0}, kDiscSemi{0.4f, 0.42f, 0.16f};

// Finds the front of a face disc at (x, y), so that the eyes rest on the disc and not on the head
// behind it. The centre, 0.06 behind the head's surface, is worked out again for "Face Disc" in
// DressOwl; both must change together or the eyes will float or sink.
float DiscFront(float x, float y) {
  const Vec3 centre{kDisc.x, kDisc.y, FrontZ(kHeadSemi, {}, kDisc.x, kDisc.y) + 0.06f};
  return FrontZ(kDiscSemi, centre, x, y);
}

}  // namespace

// Builds the rig in the same order as DogRig: proportions, MakeBipedRig, then the fields set on
// the result. The face bones take their depth from kHeadSemi and the disc, so they follow changes
// to either.
Rig OwlRig() {
  Proportions p;
  p.pelvisY = 0.55f;
  p.spineY = 0.35f;
  p.spine1Y = 0.45f;
  p.neckY = 0.55f;
  p.headY = 0.55f;
  p.shoulder = {0.92f, 0.15f};
  p.upperArm = 0.55f;
  p.hip = {0.38f, -0.05f};
  p.thigh = 0.25f;
  p.ear = {0.62f, 0.6f, 0.05f};
  p.earEuler = {0, 0, -24};
  p.eye = {kDisc.x, kDisc.y + 0.02f, DiscFront(kDisc.x, kDisc.y) + 0.09f};
  // Subtracting 0.12 brings the jaw out in front of the head. The upper beak uses the same 0.12,
  // which keeps the two halves of the beak together.
  p.jaw = {0, -0.26f, FrontZ(kHeadSemi, {}, 0, -0.26f) - 0.12f};
  p.tail = {0, 0.05f, 0.78f};
  p.tailEuler = {70, 0, 0};
  p.tailSegment = 0.2f;
  p.headZone = {"", {0, -0.42f, -0.1f}, {1.7f, 1.0f, 1.4f}};
  // The main head zone is centred low, at y -0.42, so the crown gets a zone of its own.
  p.headTopZone = {"", {0, 0.66f, 0.1f}, {0.7f, 0.4f, 1.3f}};
  p.spineZone = {"", {0, -0.3f, 0}, {1.7f, 1.6f, 1.5f}};
  p.earZone = {"", {0, 0.2f, 0}, {0.4f, 0.55f, 0.36f}};
  p.eyeZone = {"", {0, 0, -0.05f}, {0.54f, 0.46f, 0.34f}};
  Rig rig = MakeBipedRig(1, "Owl", p);
  rig.mouthOpenScale = {1, 1.3f, 1};
  // The beak opens mostly by turning 38 degrees about x, with a stretch of only 1.3 in y, where
  // the dog's mouth stretches 3.2.
  rig.mouthOpenEuler = {38, 0, 0};
  rig.earSwing = 0.45f;
  // Taken at the crown of the head, so the ear tufts above it are not counted.
  rig.height = rig.RestPointInRoot(kHead, {0, kHeadSemi.y, 0}).y;
  rig.headStarOffset = {1.5f, 3.84f, 0};
  return rig;
}

// Dresses a skeleton built from OwlRig; the offsets are relative to the bones and fit only those
// proportions.
void DressOwl(const Skeleton& s) {
  // One big round body; the head sits into it.
  ep::Transform& chest = s[kSpine1];
  Part(s[kPelvis], "Hips",
       {PrimitiveType::Sphere, {0, 0.15f, 0.02f}, {1.7f, 1.1f, 1.5f}, kFeather});
  Part(chest, "Body", {PrimitiveType::Sphere, {0, -0.25f, 0}, {2.0f, 2.05f, 1.7f}, kFeather});
  const Vec3 bellyCentre{0, -0.35f, -0.5f}, bellySemi{0.66f, 0.76f, 0.36f};
  Part(chest, "Belly", {PrimitiveType::Sphere, bellyCentre, bellySemi * 2.0f, kBelly});
  // Rows of little chevron specks on the belly.
  for (int row = 0; row < 4; ++row) {
    // Rows run downwards at y 0.01, -0.23, -0.47 and -0.71, all inside the belly, which spans
    // -1.11 to 0.41.
    const float y = bellyCentre.y + 0.36f - 0.24f * row;
    const int count = row % 2 == 0 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      // Centres the row on x = 0: three specks give -0.3, 0 and 0.3, and two give -0.15 and 0.15,
      // so neighbouring rows are staggered.
      const float x = (i - (count - 1) / 2.0f) * 0.3f;
      // Each call draws one stroke and its mirror image across x = 0. For x = 0.3 the strokes are
      // at 0.345 and -0.345, and for x = -0.3 at -0.255 and 0.255, so the outer chevrons are
      // completed by two different turns of the loop. This works only while the x values are
      // symmetric. Depth is taken at x, without the 0.045, so both strokes of a chevron lie
      // equally deep.
      MirroredPair(chest, "Speck",
                   {PrimitiveType::Sphere,
                    {x + 0.045f, y, FrontZ(bellySemi, bellyCentre, x, y) + 0.01f},
                    {0.11f, 0.04f, 0.04f},
                    kSpeck,
                    {0, 0, -35}});
    }
  }
  Part(s[kNeck], "Neck", {PrimitiveType::Sphere, {0, 0.1f, 0}, {1.5f, 0.8f, 1.3f}, kFeather});

  ep::Transform& head = s[kHead];
  Part(head, "Head", {PrimitiveType::Sphere, {0, 0, 0}, kHeadSemi * 2.0f, kFeather});
  // A heart-shaped face of two pale discs, with a feathery brow between them.
  MirroredPair(head, "Face Disc",
               {PrimitiveType::Sphere,
                {kDisc.x, kDisc.y, FrontZ(kHeadSemi, {}, kDisc.x, kDisc.y) + 0.06f},
                kDiscSemi * 2.0f,
                kFace});
  // Cones point up by default, as the ear tufts do; the half turn about z makes this one point
  // down between the discs.
  Part(head, "Brow",
       {PrimitiveType::Cone,
        {0, 0.42f, FrontZ(kHeadSemi, {}, 0, 0.42f) + 0.02f},
        {0.34f, 0.3f, 0.1f},
        kWing,
        {0, 0, 180}});
  Part(head, "Beak",
       {PrimitiveType::Cone,
        {0, -0.14f, FrontZ(kHeadSemi, {}, 0, -0.14f) - 0.12f},
        {0.22f, 0.32f, 0.2f},
        kBeak,
        {-15, 0, 180},
        0.5f});
  ep::Transform& jaw = s[kJaw];
  Part(jaw, "Mouth", {PrimitiveType::Sphere, {0, 0.02f, 0.06f}, {0.18f, 0.12f, 0.1f}, 0x4A1A1A});
  Part(jaw, "Lower Beak",
       {PrimitiveType::Cone,
        {0, -0.05f, -0.02f},
        {0.14f, 0.12f, 0.12f},
        0xD98A22,
        {0, 0, 180},
        0.5f});
  const EyeLook eye{{0.52f, 0.56f, 0.28f}, 0xF5A21E, 0.86f, 0.5f, false};
  Eye(s[kLeftEyeBall], eye);
  Eye(s[kRightEyeBall], eye);

  // Ear tufts: a long feather and a short one.
  Pair(s, kLeftEar, kRightEar, "Tuft",
       {PrimitiveType::Cone, {0, 0.22f, 0}, {0.3f, 0.55f, 0.2f}, kWing});
  Pair(s, kLeftEar, kRightEar, "Small Tuft",
       {PrimitiveType::Cone, {-0.12f, 0.12f, 0.02f}, {0.22f, 0.36f, 0.16f}, kWing, {0, 0, 18}});

  // Broad wings with darker tips and a few pale bars.
  Pair(s, kLeftUpperArm, kRightUpperArm, "Wing",
       {PrimitiveType::Sphere, {0.06f, -0.4f, 0.05f}, {0.34f, 1.0f, 0.75f}, kWing, {0, 0, 6}});
  // The bars sit at y -0.22, -0.40 and -0.58, within the wing's length of about 0.1 down to -0.9.
  for (int i = 0; i < 3; ++i)
    Pair(s, kLeftUpperArm, kRightUpperArm, "Wing Bar",
         {PrimitiveType::Sphere, {0.14f, -0.22f - 0.18f * i, -0.12f}, {0.2f, 0.05f, 0.4f}, kSpeck});
  // Hung on the forearm, so the tip can bend apart from the rest of the wing.
  Pair(s, kLeftForearm, kRightForearm, "Wing Tip",
       {PrimitiveType::Cone, {0.04f, -0.18f, 0.08f}, {0.26f, 0.42f, 0.5f}, 0x54321C, {0, 0, 180}});

  // Short legs hidden in feathers, three orange toes each.
  Pair(s, kLeftThigh, kRightThigh, "Leg Feathers",
       {PrimitiveType::Sphere, {0, -0.05f, 0}, {0.5f, 0.42f, 0.5f}, kFeather});
  // The angle also sets the sideways offset: -28 gives x 0.112 and 28 gives -0.112. Each toe thus
  // starts on the side it points to, and the three fan out.
  for (float a : {-28.0f, 0.0f, 28.0f})
    Pair(s, kLeftCalf, kRightCalf, "Toe",
         {PrimitiveType::Capsule,
          {a * -0.004f, -0.17f, -0.16f},
          {0.12f, 0.14f, 0.12f},
          kFeet,
          {-80, a, 0}});
  // Tail feathers.
  Part(s[kTail], "Tail Feathers", {PrimitiveType::Cone, {0, 0.15f, 0}, {0.6f, 0.4f, 0.18f}, kWing});
}

}  // namespace echopet::characters
