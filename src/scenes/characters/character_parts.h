// Small helpers the character looks are dressed with: coloured primitive parts on bones,
// mirrored pairs, eyes, rings, and where a point lies on an ellipsoid's front.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/primitives.h"
#include "scenes/characters/character_rig.h"

namespace echopet::characters {

struct Look {
  ep::PrimitiveType type = ep::PrimitiveType::Sphere;
  ep::Vec3 position{0, 0, 0};
  ep::Vec3 scale{1, 1, 1};
  uint32_t rgb = 0xFFFFFF;
  ep::Vec3 euler{0, 0, 0};
  float shininess = 0;
};

ep::MeshRenderer& Part(ep::Transform& bone, const std::string& name, const Look& look);
// The same part on a left bone and, mirrored across x = 0, on its right partner.
void Pair(const Skeleton& s, const char* leftBone, const char* rightBone, const std::string& name,
          const Look& left);
// A part on the left of a centre bone and its mirror image on the right.
void MirroredPair(ep::Transform& bone, const std::string& name, const Look& left);
// A ring (its hole along the part's local y).
ep::MeshRenderer& Ring(ep::Transform& bone, const std::string& name, float majorRadius,
                       float tubeRadius, ep::Vec3 position, ep::Vec3 euler, ep::Vec3 scale,
                       uint32_t rgb);

struct EyeLook {
  ep::Vec3 size{0.4f, 0.46f, 0.24f};  // the white
  uint32_t iris = 0x3B2414;
  float irisShare = 0.72f;  // of the white's width
  float pupilShare = 0.42f;
  bool slitPupil = false;
};
// White, iris, pupil and two highlights on an eye ball bone.
void Eye(ep::Transform& ball, const EyeLook& look);

// The z of the front (-z side) of an ellipsoid of these semi-axes centred at `center`,
// at (x, y); the centre's z where (x, y) lies outside it.
float FrontZ(ep::Vec3 semiAxes, ep::Vec3 center, float x, float y);

}  // namespace echopet::characters
