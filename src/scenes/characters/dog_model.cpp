// The dog: golden fur, a cream snout and belly, long floppy brown ears, a red collar.
#include "scenes/characters/character_bones.h"
#include "scenes/characters/character_parts.h"
#include "scenes/characters/species.h"

namespace echopet::characters {
namespace {

using ep::PrimitiveType;
using ep::Vec3;
using namespace bones;

// The colours are 0xRRGGBB. kFur and kCream are each shared by many parts, so a change here
// recolours the whole dog, while colours used once stay inline in DressDog.
constexpr uint32_t kFur = 0xE9A94B, kCream = 0xFCE6BC, kEarBrown = 0x9C5A2A, kNose = 0x2A1E1C;
const Vec3 kHeadSemi{1.0f, 0.9f, 0.9f};
// The snout's centre is at z -0.72 with a half-depth of 0.4, so it reaches z -1.12 while the head
// ends at -0.9. The front is -z. That is why the nose and jaw are measured against the snout and
// the eyes against the head.
const Vec3 kSnout{0, -0.24f, -0.72f}, kSnoutSemi{0.46f, 0.33f, 0.4f};

}  // namespace

// Fills in the proportions first, because MakeBipedRig takes them as its input, then sets the
// remaining fields on the finished rig. The eye and jaw depths are computed from the same
// half-sizes DressDog draws with, so reshaping the head or snout moves those bones along with it.
Rig DogRig() {
  Proportions p;
  p.pelvisY = 0.85f;
  p.spineY = 0.3f;
  p.spine1Y = 0.4f;
  p.neckY = 0.55f;
  p.headY = 0.85f;
  p.shoulder = {0.55f, 0.3f};
  p.upperArm = 0.42f;
  p.hip = {0.36f, -0.1f};
  p.thigh = 0.38f;
  p.ear = {0.8f, 0.48f, 0.05f};
  p.earEuler = {0, 0, 6};
  p.eye = {0.37f, 0.2f, FrontZ(kHeadSemi, {}, 0.37f, 0.2f) + 0.07f};
  // The jaw sits low on the snout, at y -0.24 - 0.2 = -0.44. The snout's lower edge is at -0.57,
  // so the point still lies within its outline. Adding to z moves it back into the snout.
  p.jaw = {0, kSnout.y - 0.2f, FrontZ(kSnoutSemi, kSnout, 0, kSnout.y - 0.2f) + 0.03f};
  p.tail = {0, 0.15f, 0.55f};
  p.tailEuler = {40, 0, 0};
  p.tailSegment = 0.34f;
  p.headZone = {"", {0, 0.55f, 0.1f}, {1.4f, 1.6f, 1.5f}};
  p.spineZone = {"", {0, -0.15f, 0}, {1.35f, 1.4f, 1.2f}};
  // Follows the ear drawn in DressDog, a sphere at y -0.48 and 1.1 tall. Change the two together.
  p.earZone = {"", {0.12f, -0.45f, -0.3f}, {0.5f, 1.1f, 0.9f}};
  p.eyeZone = {"", {0, 0, -0.05f}, {0.44f, 0.44f, 0.3f}};
  Rig rig = MakeBipedRig(0, "Dog", p);
  rig.mouthOpenScale = {1.1f, 3.2f, 1};
  // Measured from the head bone at rest up to the crown, 0.9 above it, so it needs the finished
  // rig and follows any change to the proportions.
  rig.height = rig.RestPointInRoot(kHead, {0, kHeadSemi.y, 0}).y;
  rig.headStarOffset = {-0.16f, 4.32f, 0};
  return rig;
}

// Hangs primitive shapes on the bones. Offsets are in each bone's own space, so they fit only a
// skeleton built with the proportions of DogRig, and every part moves with its bone.
void DressDog(const Skeleton& s) {
  // Body.
  Part(s[kPelvis], "Hips", {PrimitiveType::Sphere, {0, 0.08f, 0.02f}, {1.3f, 0.95f, 1.15f}, kFur});
  Part(s[kSpine1], "Chest", {PrimitiveType::Sphere, {0, -0.12f, 0}, {1.42f, 1.55f, 1.25f}, kFur});
  Part(s[kSpine1], "Belly",
       {PrimitiveType::Sphere, {0, -0.3f, -0.42f}, {0.95f, 1.05f, 0.5f}, kCream});
  Ring(s[kNeck], "Collar", 0.47f, 0.085f, {0, -0.02f, 0}, {-8, 0, 0}, {1, 1, 1}, 0xD8323C);
  // The cylinder is thin along its own y, and the 80-degree tilt about x turns its flat face to
  // the front like a medal.
  Part(s[kNeck], "Collar Tag",
       {PrimitiveType::Cylinder,
        {0, -0.2f, -0.53f},
        {0.2f, 0.025f, 0.2f},
        0xF5C542,
        {80, 0, 0},
        0.9f});
  Part(s[kNeck], "Neck", {PrimitiveType::Capsule, {0, 0.1f, 0}, {0.8f, 0.4f, 0.75f}, kFur});

  // Head: round, a snout with a shiny nose, a smiling mouth and big eyes.
  ep::Transform& head = s[kHead];
  // Part takes full sizes while kHeadSemi holds half-sizes, hence the doubling.
  Part(head, "Head", {PrimitiveType::Sphere, {0, 0, 0}, kHeadSemi * 2.0f, kFur});
  Part(head, "Snout", {PrimitiveType::Sphere, kSnout, kSnoutSemi * 2.0f, kCream});
  Part(head, "Nose",
       {PrimitiveType::Sphere,
        {0, kSnout.y + 0.14f, FrontZ(kSnoutSemi, kSnout, 0, kSnout.y + 0.14f) + 0.02f},
        {0.34f, 0.24f, 0.2f},
        kNose,
        {},
        0.9f});
  // The centre lies 0.1 behind the head's surface and the half-depth is only 0.09, so the patch
  // shows just where the head curves back above it.
  Part(head, "Forehead Patch",
       {PrimitiveType::Sphere,
        {0, 0.5f, FrontZ(kHeadSemi, {}, 0, 0.5f) + 0.1f},
        {0.5f, 0.34f, 0.18f},
        0xF6C77A,
        {},
        0});
  MirroredPair(head, "Eyebrow",
               {PrimitiveType::Capsule,
                {0.37f, 0.5f, FrontZ(kHeadSemi, {}, 0.37f, 0.5f) + 0.03f},
                {0.06f, 0.09f, 0.05f},
                0x8A4E22,
                {0, 0, 70}});
  MirroredPair(head, "Cheek",
               {PrimitiveType::Sphere,
                {0.5f, -0.22f, FrontZ(kHeadSemi, {}, 0.5f, -0.22f) + 0.04f},
                {0.24f, 0.14f, 0.08f},
                0xF29A8C});
  ep::Transform& jaw = s[kJaw];
  // Mouth, tongue and chin are children of the jaw bone, so they follow it when the mouth opens.
  Part(jaw, "Mouth", {PrimitiveType::Sphere, {0, -0.05f, 0}, {0.36f, 0.1f, 0.16f}, 0x5A1A22});
  Part(jaw, "Tongue",
       {PrimitiveType::Sphere, {0, -0.08f, -0.03f}, {0.18f, 0.06f, 0.12f}, 0xF07A8C});
  Part(jaw, "Chin", {PrimitiveType::Sphere, {0, -0.12f, 0.1f}, {0.42f, 0.16f, 0.3f}, kCream});
  const EyeLook eye{{0.42f, 0.5f, 0.26f}, 0x4A2C16, 0.74f, 0.44f, false};
  Eye(s[kLeftEyeBall], eye);
  Eye(s[kRightEyeBall], eye);

  // Long floppy ears, darker at the tips.
  Pair(s, kLeftEar, kRightEar, "Ear",
       {PrimitiveType::Sphere, {0.12f, -0.48f, 0}, {0.44f, 1.1f, 0.24f}, kEarBrown, {0, 0, 8}});
  // The ear's 8-degree tilt carries its lower end outwards by about 0.06, so the tip is centred at
  // x 0.17 rather than 0.12.
  Pair(s, kLeftEar, kRightEar, "Ear Tip",
       {PrimitiveType::Sphere, {0.17f, -0.92f, 0}, {0.36f, 0.3f, 0.22f}, 0x804520});

  // Arms with cream paws.
  Pair(s, kLeftUpperArm, kRightUpperArm, "Upper Arm",
       {PrimitiveType::Capsule, {0, -0.14f, 0}, {0.36f, 0.3f, 0.36f}, kFur});
  Pair(s, kLeftForearm, kRightForearm, "Forearm",
       {PrimitiveType::Capsule, {0, -0.1f, 0}, {0.35f, 0.22f, 0.35f}, kFur});
  Pair(s, kLeftForearm, kRightForearm, "Paw",
       {PrimitiveType::Sphere, {0, -0.36f, -0.04f}, {0.36f, 0.3f, 0.38f}, kCream});

  // Legs and big feet.
  Pair(s, kLeftThigh, kRightThigh, "Thigh",
       {PrimitiveType::Capsule, {0, -0.1f, 0}, {0.5f, 0.3f, 0.5f}, kFur});
  Pair(s, kLeftCalf, kRightCalf, "Calf",
       {PrimitiveType::Capsule, {0, -0.06f, 0}, {0.47f, 0.2f, 0.47f}, kFur});
  Pair(s, kLeftCalf, kRightCalf, "Foot",
       {PrimitiveType::Sphere, {0, -0.26f, -0.12f}, {0.48f, 0.26f, 0.62f}, kCream});
  // The foot reaches z -0.12 - 0.31 = -0.43, so toes centred at -0.42 stand out a little from its
  // front.
  for (float x : {-0.11f, 0.0f, 0.11f})
    Pair(s, kLeftCalf, kRightCalf, "Toe",
         {PrimitiveType::Sphere, {x, -0.24f, -0.42f}, {0.1f, 0.08f, 0.06f}, 0xE0C49A});

  // A wagging tail with a pale tip.
  Part(s[kTail], "Tail", {PrimitiveType::Capsule, {0, 0.16f, 0}, {0.2f, 0.2f, 0.2f}, kFur});
  Part(s[kTail1], "Tail Tip",
       {PrimitiveType::Capsule, {0, 0.14f, 0}, {0.18f, 0.18f, 0.18f}, kCream});
}

}  // namespace echopet::characters
