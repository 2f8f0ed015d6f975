// The cat: orange with a white muzzle, chest and paws, tabby stripes, pointed ears with
// pink insides, green slit-pupil eyes, whiskers and a curling striped tail.
#include "scenes/characters/character_bones.h"
#include "scenes/characters/character_parts.h"
#include "scenes/characters/species.h"

namespace echopet::characters {
namespace {

using ep::PrimitiveType;
using ep::Vec3;
using namespace bones;

// Colours are packed as 0xRRGGBB.
constexpr uint32_t kFur = 0xF38B2A, kWhite = 0xFFF8F0, kStripe = 0xC45E16, kPink = 0xF7A1B5;
// Half-sizes of the head's ellipsoid. The head sphere is drawn at twice this, and FrontZ takes it
// to seat the face on the same surface, so a change here moves both together.
const Vec3 kHeadSemi{0.95f, 0.8f, 0.82f};

}  // namespace

// Sets the cat's measurements, has MakeBipedRig turn them into bones, then adds what depends on
// the finished rig. Ears, eyes, arms and legs are given once for both sides.
Rig CatRig() {
  Proportions p;
  p.pelvisY = 0.75f;
  p.spineY = 0.28f;
  p.spine1Y = 0.35f;
  p.neckY = 0.5f;
  p.headY = 0.72f;
  p.shoulder = {0.48f, 0.25f};
  p.upperArm = 0.38f;
  p.hip = {0.32f, -0.1f};
  p.thigh = 0.33f;
  p.ear = {0.52f, 0.56f, 0.08f};
  p.earEuler = {0, 0, -20};
  // The face looks along -z, so adding to FrontZ sinks a feature into the head and subtracting
  // brings it out. The eyes go in by 0.07, while the jaw below stands out by 0.04.
  p.eye = {0.35f, 0.12f, FrontZ(kHeadSemi, {}, 0.35f, 0.12f) + 0.07f};
  p.jaw = {0, -0.36f, FrontZ(kHeadSemi, {}, 0, -0.36f) - 0.04f};
  p.tail = {0, 0.12f, 0.5f};
  p.tailEuler = {50, 0, 0};
  // Bends against the tilt of the tail's first segment, which makes the curl.
  p.tail1Euler = {-55, 0, 0};
  p.tailSegment = 0.42f;
  p.headZone = {"", {0, -0.3f, 0.1f}, {1.5f, 1.3f, 1.4f}};
  p.headTopZone = {"", {0, 0.62f, 0.1f}, {0.55f, 0.4f, 1.2f}};
  p.spineZone = {"", {0, -0.12f, 0}, {1.2f, 1.3f, 1.1f}};
  p.earZone = {"", {0, 0.26f, 0}, {0.48f, 0.62f, 0.42f}};
  p.eyeZone = {"", {0, 0, -0.05f}, {0.42f, 0.5f, 0.3f}};
  Rig rig = MakeBipedRig(3, "Cat", p);
  rig.mouthOpenScale = {1.2f, 3.4f, 1};
  rig.earSwing = 0.35f;
  // Needs the built rig, as it asks for the rest position of the top of the head, 0.8 above the
  // head bone. The ears reach higher and are not counted.
  rig.height = rig.RestPointInRoot(kHead, {0, kHeadSemi.y, 0}).y;
  rig.headStarOffset = {1.5f, 3.5f, 0};
  return rig;
}

// Hangs primitive shapes on the bones, with positions local to the bone, so they move with it.
// MirroredPair puts both copies on one bone; Pair puts one on each of two bones, left and right.
void DressCat(const Skeleton& s) {
  Part(s[kPelvis], "Hips", {PrimitiveType::Sphere, {0, 0.08f, 0.02f}, {1.15f, 0.9f, 1.05f}, kFur});
  Part(s[kSpine1], "Chest", {PrimitiveType::Sphere, {0, -0.12f, 0}, {1.25f, 1.38f, 1.1f}, kFur});
  Part(s[kSpine1], "Bib",
       {PrimitiveType::Sphere, {0, -0.18f, -0.38f}, {0.78f, 1.0f, 0.45f}, kWhite});
  for (float y : {0.15f, -0.12f})
    MirroredPair(
        s[kSpine1], "Side Stripe",
        {PrimitiveType::Sphere, {0.56f, y, 0.1f}, {0.12f, 0.16f, 0.5f}, kStripe, {0, 0, -10}});
  Part(s[kNeck], "Neck", {PrimitiveType::Capsule, {0, 0.1f, 0}, {0.7f, 0.36f, 0.66f}, kFur});

  ep::Transform& head = s[kHead];
  Part(head, "Head", {PrimitiveType::Sphere, {0, 0, 0}, kHeadSemi * 2.0f, kFur});
  // Tabby stripes on the forehead.
  for (auto [x, tilt] : {std::pair{-0.22f, 14.0f}, {0.0f, 0.0f}, {0.22f, -14.0f}}) {
    // The outer stripes sit lower than the middle one, following the curve of the brow. A stripe
    // is 0.08 thick and its centre is sunk 0.03, so about 0.01 stands out of the fur.
    const float y = x == 0 ? 0.56f : 0.5f;
    Part(head, "Forehead Stripe",
         {PrimitiveType::Sphere,
          {x, y, FrontZ(kHeadSemi, {}, x, y) + 0.03f},
          {0.09f, 0.3f, 0.08f},
          kStripe,
          {0, 0, tilt}});
  }
  MirroredPair(
      head, "Cheek Stripe",
      {PrimitiveType::Sphere, {0.86f, 0.0f, -0.18f}, {0.1f, 0.08f, 0.3f}, kStripe, {0, 30, 0}});
  // White muzzle puffs, a pink nose and whiskers.
  const float muzzleY = -0.28f;
  // The puffs are 0.42 wide but centred only 0.17 from the middle, so they overlap there and read
  // as one muzzle.
  MirroredPair(head, "Muzzle",
               {PrimitiveType::Sphere,
                {0.17f, muzzleY, FrontZ(kHeadSemi, {}, 0.17f, muzzleY) + 0.1f},
                {0.42f, 0.32f, 0.3f},
                kWhite});
  Part(head, "Chin", {PrimitiveType::Sphere, {0, -0.5f, -0.55f}, {0.34f, 0.2f, 0.22f}, kWhite});
  // Rolled by 180 degrees to point the cone downwards.
  Part(head, "Nose",
       {PrimitiveType::Cone,
        {0, -0.16f, FrontZ(kHeadSemi, {}, 0, -0.16f) - 0.06f},
        {0.2f, 0.13f, 0.08f},
        0xE85C84,
        {0, 0, 180},
        0.7f});
  for (int i = 0; i < 3; ++i) {
    // The whiskers sit at y -0.22, -0.29 and -0.36 with rolls of 96, 88 and 80 degrees, which fans
    // them out around the horizontal.
    const float y = muzzleY + 0.06f - 0.07f * i;
    MirroredPair(head, "Whisker",
                 {PrimitiveType::Cylinder,
                  {0.52f, y, FrontZ(kHeadSemi, {}, 0.4f, muzzleY) - 0.02f},
                  {0.018f, 0.26f, 0.018f},
                  0x4A3A30,
                  {0, 0, 96.0f - 8.0f * i}});
  }
  ep::Transform& jaw = s[kJaw];
  Part(jaw, "Mouth", {PrimitiveType::Sphere, {0, -0.04f, 0}, {0.22f, 0.08f, 0.12f}, 0x5A1A2A});
  Part(jaw, "Tongue", {PrimitiveType::Sphere, {0, -0.06f, -0.02f}, {0.12f, 0.05f, 0.08f}, kPink});
  // One look serves both eyes. They hang on the eyeball bones and not on the eye zones, so
  // squashing a ball to blink leaves the touch zone its size.
  const EyeLook eye{{0.4f, 0.48f, 0.24f}, 0x7CC242, 0.78f, 0.5f, true};
  Eye(s[kLeftEyeBall], eye);
  Eye(s[kRightEyeBall], eye);

  // Pointed ears with pink insides.
  Pair(s, kLeftEar, kRightEar, "Ear",
       {PrimitiveType::Cone, {0, 0.26f, 0}, {0.5f, 0.6f, 0.26f}, kFur});
  // Smaller than the ear and moved 0.08 forward, so the pink shows on the front.
  Pair(s, kLeftEar, kRightEar, "Inner Ear",
       {PrimitiveType::Cone, {0, 0.22f, -0.08f}, {0.3f, 0.42f, 0.12f}, kPink});

  // White-socked arms and legs.
  Pair(s, kLeftUpperArm, kRightUpperArm, "Upper Arm",
       {PrimitiveType::Capsule, {0, -0.12f, 0}, {0.32f, 0.28f, 0.32f}, kFur});
  Pair(s, kLeftForearm, kRightForearm, "Forearm",
       {PrimitiveType::Capsule, {0, -0.08f, 0}, {0.31f, 0.2f, 0.31f}, kFur});
  // The skeleton has no hand or foot bones, so paws ride on the forearms and, below, feet on the
  // calves.
  Pair(s, kLeftForearm, kRightForearm, "Paw",
       {PrimitiveType::Sphere, {0, -0.32f, -0.03f}, {0.32f, 0.27f, 0.34f}, kWhite});
  Pair(s, kLeftThigh, kRightThigh, "Thigh",
       {PrimitiveType::Capsule, {0, -0.08f, 0}, {0.44f, 0.28f, 0.44f}, kFur});
  Pair(s, kLeftCalf, kRightCalf, "Calf",
       {PrimitiveType::Capsule, {0, -0.05f, 0}, {0.42f, 0.18f, 0.42f}, kFur});
  Pair(s, kLeftCalf, kRightCalf, "Foot",
       {PrimitiveType::Sphere, {0, -0.24f, -0.1f}, {0.42f, 0.24f, 0.54f}, kWhite});

  // A long tail that curls up, striped, with a white tip.
  Part(s[kTail], "Tail", {PrimitiveType::Capsule, {0, 0.2f, 0}, {0.18f, 0.26f, 0.18f}, kFur});
  // At 0.2 across against the tail's 0.18, the band stands just proud of the fur.
  Part(s[kTail], "Tail Stripe",
       {PrimitiveType::Cylinder, {0, 0.22f, 0}, {0.2f, 0.03f, 0.2f}, kStripe});
  Part(s[kTail1], "Tail End", {PrimitiveType::Capsule, {0, 0.16f, 0}, {0.17f, 0.22f, 0.17f}, kFur});
  Part(s[kTail1], "Tail Tip",
       {PrimitiveType::Sphere, {0, 0.36f, 0}, {0.19f, 0.22f, 0.19f}, kWhite});
}

}  // namespace echopet::characters
