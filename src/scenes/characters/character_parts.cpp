/*
 * Builds the visible pieces of a character from primitives hung on bones. The pair, ring and eye
 * helpers all go through Part, which hands a Look to the renderer's AddPart; they differ in how
 * they derive positions, turns and sizes. FrontZ creates nothing and only computes a depth at
 * which a piece can sit on a rounded surface.
 */
#include "scenes/characters/character_parts.h"

#include <cmath>
#include <memory>

#include "platform/render/icon_painter.h"

namespace echopet::characters {

ep::MeshRenderer& Part(ep::Transform& bone, const std::string& name, const Look& look) {
  return ep::AddPart(bone, {look.type, look.position, look.scale, ep::Hex(look.rgb), look.euler,
                            name, look.shininess});
}

void Pair(const Skeleton& s, const char* leftBone, const char* rightBone, const std::string& name,
          const Look& left) {
  Part(s[leftBone], name + " L", left);
  // The copy is placed in the right bone's space, so it is a true mirror image only if that bone
  // rests mirrored too, as in MakeBipedRig. A left part at x = 0.3 turned (10, 20, 30) goes to x =
  // -0.3 turned (10, -20, -30).
  Look right = left;
  right.position.x = -left.position.x;
  right.euler = {left.euler.x, -left.euler.y, -left.euler.z};
  Part(s[rightBone], name + " R", right);
}

void MirroredPair(ep::Transform& bone, const std::string& name, const Look& left) {
  Part(bone, name + " L", left);
  Look right = left;
  right.position.x = -left.position.x;
  right.euler = {left.euler.x, -left.euler.y, -left.euler.z};
  Part(bone, name + " R", right);
}

ep::MeshRenderer& Ring(ep::Transform& bone, const std::string& name, float majorRadius,
                       float tubeRadius, ep::Vec3 position, ep::Vec3 euler, ep::Vec3 scale,
                       uint32_t rgb) {
  // Part needs a primitive type, so the ring starts as a sphere and then has its mesh replaced,
  // keeping the transform and colour.
  ep::MeshRenderer& r = Part(bone, name, {ep::PrimitiveType::Sphere, position, scale, rgb, euler});
  // One mesh per ring size is plenty; rings are few.
  r.mesh = std::make_shared<const ep::Mesh>(ep::BuildTorus(majorRadius, tubeRadius, 28, 10));
  return r;
}

// The layers are stacked towards -z, the side the character faces: centres at 0 for the white,
// -0.3 for the iris, -0.42 for the pupil and about -0.55 for the highlights, as shares of the
// depth. Changing one can hide it behind its neighbour.
void Eye(ep::Transform& ball, const EyeLook& look) {
  using ep::PrimitiveType;
  const ep::Vec3 s = look.size;
  Part(ball, "Eye White", {PrimitiveType::Sphere, {0, 0, 0}, s, 0xFFFFFF, {}, 0.35f});
  const float iw = s.x * look.irisShare;
  Part(ball, "Iris",
       {PrimitiveType::Sphere,
        {0, -0.04f * s.y, -0.3f * s.z},
        {iw, iw * 1.08f, 0.5f * s.z},
        look.iris,
        {},
        0.5f});
  const float pw = s.x * look.pupilShare;
  // With the default width 0.4 and share 0.42, pw is 0.168: a round pupil is 0.168 wide, a slit
  // about 0.064 wide and 0.244 tall.
  const ep::Vec3 pupil = look.slitPupil ? ep::Vec3(pw * 0.38f, pw * 1.45f, 0.3f * s.z)
                                        : ep::Vec3(pw, pw * 1.08f, 0.3f * s.z);
  Part(ball, "Pupil",
       {PrimitiveType::Sphere, {0, -0.04f * s.y, -0.42f * s.z}, pupil, 0x14141C, {}, 0.9f});
  // Highlights sit on the same side of both eyes: the light comes from the upper left.
  auto& big = Part(ball, "Eye Highlight",
                   {PrimitiveType::Sphere,
                    {-0.16f * s.x, 0.17f * s.y, -0.56f * s.z},
                    {0.3f * s.x, 0.3f * s.x, 0.08f * s.z},
                    0xFFFFFF});
  big.material().emission = ep::Hex(0xFFFFFF);
  auto& small = Part(ball, "Eye Glint",
                     {PrimitiveType::Sphere,
                      {0.14f * s.x, -0.15f * s.y, -0.55f * s.z},
                      {0.13f * s.x, 0.13f * s.x, 0.06f * s.z},
                      0xFFFFFF});
  small.material().emission = ep::Hex(0xFFFFFF);
}

float FrontZ(ep::Vec3 semiAxes, ep::Vec3 center, float x, float y) {
  const float dx = (x - center.x) / semiAxes.x, dy = (y - center.y) / semiAxes.y;
  const float inside = 1 - dx * dx - dy * dy;
  // Outside the outline the square root would have no real value. Inside it, a unit sphere at the
  // origin with x = 0.6, y = 0 leaves 0.64, so the front lies at z = -0.8.
  if (inside <= 0) return center.z;
  return center.z - semiAxes.z * std::sqrt(inside);
}

}  // namespace echopet::characters
