// The turtle: green skin, a domed dark-green shell covered in lighter plates with a golden
// rim, a yellow belly plate, a round friendly face with rosy cheeks and a wide smile.
#include <cmath>

#include "scenes/characters/character_bones.h"
#include "scenes/characters/character_parts.h"
#include "scenes/characters/species.h"

namespace echopet::characters {
namespace {

using ep::PrimitiveType;
using ep::Vec3;
using namespace bones;

constexpr uint32_t kSkin = 0x8CCB5E, kShell = 0x2F6E35, kPlate = 0x5C9E48, kRim = 0xD9B75A,
                   kBellyPlate = 0xF2DA8C, kSeam = 0xC4A454;
const Vec3 kHeadSemi{0.9f, 0.8f, 0.85f};
const Vec3 kShellCentre{0, -0.15f, 0.38f}, kShellSemi{0.98f, 1.08f, 0.72f};

// Degrees in one radian, 180 / pi. Multiply to get degrees, divide to get radians.
constexpr float kDegrees = 57.2957795f;

// Turns a part's local +y to point along `n` (unit).
Vec3 EulerFacing(Vec3 n) {
  // The tilt about x leans +y towards +z by the angle between n and straight up, then the turn
  // about y swings it to n's heading. For n = (1, 0, 0) this gives {90, 90, 0}, and for straight
  // up all zeros. n must have length 1, since acos gives NaN outside -1 to 1.
  return {std::acos(n.y) * kDegrees, std::atan2(n.x, n.z) * kDegrees, 0};
}

// A plate lying on the shell where the direction (from the shell's centre) meets it.
void ShellPlate(ep::Transform& chest, Vec3 direction, float size, uint32_t rgb) {
  // Callers may pass a direction of any length except zero, which would divide by zero.
  const Vec3 d = direction / std::sqrt(direction.x * direction.x + direction.y * direction.y +
                                       direction.z * direction.z);
  // Scaling a unit vector by the half-sizes always lands on the ellipsoid. Direction (1, 1, 0)
  // becomes an offset of about (0.69, 0.76, 0) from the shell's centre.
  const Vec3 onShell =
      kShellCentre + Vec3(d.x * kShellSemi.x, d.y * kShellSemi.y, d.z * kShellSemi.z);
  // On an ellipsoid the outward normal is not the direction from the centre. It is the point
  // divided by the squared half-sizes, which comes down to d / semi here. Without this the plates
  // would tilt out of the surface where the shell is flattened.
  Vec3 n(d.x / kShellSemi.x, d.y / kShellSemi.y, d.z / kShellSemi.z);
  // Dividing by the half-sizes changed the length, and EulerFacing needs a unit vector.
  n /= std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // The centre is lifted only 0.005 along the normal, so the plate's underside stays sunk in the
  // shell and no gap shows.
  Part(chest, "Shell Plate",
       {PrimitiveType::Cylinder,
        onShell + n * 0.005f,
        {size, 0.06f, size * 0.9f},
        rgb,
        EulerFacing(n),
        0.25f});
}

}  // namespace

// Follows the same steps as DogRig and OwlRig. The jaw is placed on the head itself, as the turtle
// has no snout.
Rig TurtleRig() {
  Proportions p;
  p.pelvisY = 0.72f;
  p.spineY = 0.3f;
  p.spine1Y = 0.4f;
  p.neckY = 0.6f;
  p.headY = 0.62f;
  p.shoulder = {0.6f, 0.3f};
  p.upperArm = 0.38f;
  p.hip = {0.4f, -0.08f};
  p.thigh = 0.34f;
  p.ear = {0.86f, 0.05f, 0.05f};
  p.eye = {0.34f, 0.14f, FrontZ(kHeadSemi, {}, 0.34f, 0.14f) + 0.07f};
  p.jaw = {0, -0.32f, FrontZ(kHeadSemi, {}, 0, -0.32f) - 0.03f};
  p.tail = {0, 0.0f, 0.62f};
  p.tailEuler = {115, 0, 0};
  p.tailSegment = 0.2f;
  p.headZone = {"", {0, 0.5f, 0.1f}, {1.36f, 1.5f, 1.4f}};
  p.spineZone = {"", {0, -0.15f, 0}, {1.5f, 1.6f, 1.3f}};
  p.earZone = {"", {0.02f, 0, -0.25f}, {0.34f, 0.5f, 1.0f}};
  p.eyeZone = {"", {0, 0, -0.05f}, {0.42f, 0.5f, 0.3f}};
  Rig rig = MakeBipedRig(2, "Turtle", p);
  rig.mouthOpenScale = {1.1f, 3.4f, 1};
  // DressTurtle hangs nothing on the ear bones, so there is nothing to swing. The bones and their
  // zone at the sides of the head are still set up.
  rig.earSwing = 0;
  rig.height = rig.RestPointInRoot(kHead, {0, kHeadSemi.y, 0}).y;
  rig.headStarOffset = {0.42f, 3.88f, 0};
  return rig;
}

// Expects a skeleton made from TurtleRig. The shell, its plates and the belly all hang on the
// chest bone, so they move as one piece.
void DressTurtle(const Skeleton& s) {
  ep::Transform& chest = s[kSpine1];
  Part(s[kPelvis], "Hips", {PrimitiveType::Sphere, {0, 0.1f, 0.05f}, {1.4f, 0.9f, 1.2f}, kSkin});
  Part(chest, "Shell", {PrimitiveType::Sphere, kShellCentre, kShellSemi * 2.0f, kShell, {}, 0.2f});
  // Plates: one on top of the back, a ring around it, and a band along the shell's edge.
  ShellPlate(chest, {0, 0.15f, 1}, 0.55f, kPlate);
  // Six plates 60 degrees apart, circling the middle plate's y of 0.15. The first points to {0,
  // 0.9, 0.62} and the fourth to {0, -0.6, 0.62}.
  for (int i = 0; i < 6; ++i) {
    const float a = i * 60.0f / kDegrees;
    ShellPlate(chest, {0.75f * std::sin(a), 0.15f + 0.75f * std::cos(a), 0.62f}, 0.42f, kPlate);
  }
  // The half step starts the band at 18 degrees, so a gap and not a plate falls at the very top.
  // The small z of 0.12 keeps these plates close to the shell's edge.
  for (int i = 0; i < 10; ++i) {
    const float a = (i + 0.5f) * 36.0f / kDegrees;
    ShellPlate(chest, {std::sin(a), std::cos(a), 0.12f}, 0.36f, kPlate);
  }
  // The 90-degree turn stands the ring upright, so its local z scale of 1.22 becomes its height.
  // 0.84 grows to about 0.94 across and 1.02 up, close to the shell's half-sizes of 0.98 and 1.08.
  Ring(chest, "Shell Rim", 0.84f, 0.1f, {0, -0.15f, 0.2f}, {90, 0, 0}, {1.12f, 1, 1.22f}, kRim);
  const Vec3 bellyCentre{0, -0.17f, -0.2f}, bellySemi{0.7f, 0.9f, 0.34f};
  Part(chest, "Belly Plate", {PrimitiveType::Sphere, bellyCentre, bellySemi * 2.0f, kBellyPlate});
  // Each seam is shortened to the ellipse's width at its height. At y -0.17, the middle, it is the
  // full 1.05; at 0.22 and -0.56 the root is about 0.90, giving 0.95. A y more than 0.9 from the
  // belly's centre would make the root NaN.
  for (float y : {0.22f, -0.17f, -0.56f})
    Part(chest, "Belly Seam",
         {PrimitiveType::Cube,
          {0, y, FrontZ(bellySemi, bellyCentre, 0, y) + 0.02f},
          {1.05f * std::sqrt(1 - ((y - bellyCentre.y) / bellySemi.y) *
                                     ((y - bellyCentre.y) / bellySemi.y)),
           0.035f, 0.05f},
          kSeam});
  // Set 0.01 further forward than the cross seams, so their front faces do not coincide where they
  // meet.
  Part(chest, "Belly Middle Seam",
       {PrimitiveType::Cube,
        {0, -0.17f, FrontZ(bellySemi, bellyCentre, 0, -0.17f) + 0.01f},
        {0.035f, 1.4f, 0.05f},
        kSeam});
  Part(s[kNeck], "Neck", {PrimitiveType::Capsule, {0, 0.12f, 0}, {0.72f, 0.42f, 0.7f}, kSkin});

  ep::Transform& head = s[kHead];
  Part(head, "Head", {PrimitiveType::Sphere, {0, 0, 0}, kHeadSemi * 2.0f, kSkin});
  Part(head, "Head Spot",
       {PrimitiveType::Sphere,
        {0.25f, 0.62f, FrontZ(kHeadSemi, {}, 0.25f, 0.62f) + 0.12f},
        {0.22f, 0.14f, 0.14f},
        0x74B24A});
  MirroredPair(head, "Cheek",
               {PrimitiveType::Sphere,
                {0.52f, -0.2f, FrontZ(kHeadSemi, {}, 0.52f, -0.2f) + 0.04f},
                {0.26f, 0.15f, 0.08f},
                0xF59AA0});
  MirroredPair(head, "Nostril",
               {PrimitiveType::Sphere,
                {0.08f, -0.1f, FrontZ(kHeadSemi, {}, 0.08f, -0.1f) + 0.01f},
                {0.05f, 0.04f, 0.03f},
                0x3A5A28});
  ep::Transform& jaw = s[kJaw];
  Part(jaw, "Mouth", {PrimitiveType::Sphere, {0, -0.04f, 0}, {0.46f, 0.09f, 0.14f}, 0x5A1A22});
  Part(jaw, "Tongue", {PrimitiveType::Sphere, {0, -0.07f, -0.02f}, {0.2f, 0.05f, 0.1f}, 0xF07A8C});
  // 0.23 is half the mouth's width of 0.46, so the dots sit at its two ends. They hang on the jaw
  // and move with the mouth.
  MirroredPair(jaw, "Smile Corner",
               {PrimitiveType::Sphere, {0.23f, 0.02f, 0.0f}, {0.06f, 0.06f, 0.06f}, 0x5A1A22});
  const EyeLook eye{{0.42f, 0.5f, 0.26f}, 0x3A2414, 0.76f, 0.46f, false};
  Eye(s[kLeftEyeBall], eye);
  Eye(s[kRightEyeBall], eye);

  // Stubby limbs with round hands and feet.
  Pair(s, kLeftUpperArm, kRightUpperArm, "Upper Arm",
       {PrimitiveType::Capsule, {0, -0.12f, 0}, {0.4f, 0.28f, 0.4f}, kSkin});
  Pair(s, kLeftForearm, kRightForearm, "Forearm",
       {PrimitiveType::Capsule, {0, -0.08f, 0}, {0.39f, 0.2f, 0.39f}, kSkin});
  Pair(s, kLeftForearm, kRightForearm, "Hand",
       {PrimitiveType::Sphere, {0, -0.3f, -0.03f}, {0.38f, 0.3f, 0.36f}, kSkin});
  Pair(s, kLeftThigh, kRightThigh, "Thigh",
       {PrimitiveType::Capsule, {0, -0.08f, 0}, {0.54f, 0.28f, 0.54f}, kSkin});
  Pair(s, kLeftCalf, kRightCalf, "Calf",
       {PrimitiveType::Capsule, {0, -0.06f, 0}, {0.52f, 0.2f, 0.52f}, kSkin});
  Pair(s, kLeftCalf, kRightCalf, "Foot",
       {PrimitiveType::Sphere, {0, -0.26f, -0.1f}, {0.56f, 0.26f, 0.64f}, kSkin});
  // The foot's front is at z -0.1 - 0.32 = -0.42, so nails centred at -0.41 poke out slightly.
  for (float x : {-0.14f, 0.0f, 0.14f})
    Pair(s, kLeftCalf, kRightCalf, "Nail",
         {PrimitiveType::Sphere, {x, -0.27f, -0.41f}, {0.09f, 0.07f, 0.05f}, 0xF4EBC8});
  Part(s[kTail], "Tail", {PrimitiveType::Cone, {0, 0.12f, 0}, {0.22f, 0.32f, 0.22f}, kSkin});
}

}  // namespace echopet::characters
