// A character's skeleton as data: bones with their rest transforms, the touch-zone boxes
// on them, and how its mouth opens. Clips are authored relative to these rest poses, so
// one clip recipe fits all four characters.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace echopet::characters {

struct BoneDef {
  std::string name;
  std::string parent;  // empty: the character's root object
  ep::Vec3 position{0, 0, 0};
  ep::Vec3 euler{0, 0, 0};
};

// A layer-8 box collider on a zone bone, in the bone's space.
struct ZoneBox {
  std::string bone;
  ep::Vec3 center{0, 0, 0};
  ep::Vec3 size{1, 1, 1};
};

// Where the bones of a biped sit; every value is local to the parent bone. Left-side
// values (x > 0) are mirrored for the right side.
struct Proportions {
  float pelvisY = 0.8f;  // above the feet
  float spineY = 0.3f;
  float spine1Y = 0.4f;
  float neckY = 0.5f;
  float headY = 0.8f;
  ep::Vec2 shoulder{0.6f, 0.3f};  // from Spine1
  ep::Vec3 armEuler{0, 0, 8};     // the left arm at rest, a little away from the body
  float upperArm = 0.45f;
  ep::Vec2 hip{0.35f, -0.1f};  // from the pelvis
  float thigh = 0.38f;
  ep::Vec3 ear{0.7f, 0.5f, 0};  // from the head
  ep::Vec3 earEuler{0, 0, 0};
  ep::Vec3 eye{0.35f, 0.2f, -0.8f};
  ep::Vec3 jaw{0, -0.4f, -0.9f};
  ep::Vec3 tail{0, 0.1f, 0.55f};  // from the pelvis
  ep::Vec3 tailEuler{35, 0, 0};
  ep::Vec3 tail1Euler{0, 0, 0};
  float tailSegment = 0.35f;
  ZoneBox headZone{"", {0, 0.05f, 0.1f}, {1.6f, 1.6f, 1.4f}};
  // A second head box between pointed ears (size 0: none), so a tap on top of the head
  // counts while the ears keep their own boxes.
  ZoneBox headTopZone{"", {0, 0, 0}, {0, 0, 0}};
  ZoneBox spineZone{"", {0, -0.15f, 0}, {1.3f, 1.4f, 1.2f}};
  ZoneBox earZone{"", {0, 0, 0}, {0.4f, 0.6f, 0.4f}};  // the left ear; mirrored
  ZoneBox eyeZone{"", {0, 0, -0.05f}, {0.42f, 0.48f, 0.3f}};
};

struct Rig {
  int characterNo = 0;
  std::string displayName;
  std::vector<BoneDef> bones;  // parents before children
  std::vector<ZoneBox> zones;
  // The jaw at full opening, relative to its rest: scale factor and turn (degrees).
  ep::Vec3 mouthOpenScale{1, 3, 1};
  ep::Vec3 mouthOpenEuler{0, 0, 0};
  // How far the ears follow the clips' ear moves: 1 for long floppy ears, less for
  // short stiff ones.
  float earSwing = 1;
  float height = 3.5f;  // top of the head above the feet
  ep::Vec3 headStarOffset{0, 4, 0};

  const BoneDef* Find(const std::string& name) const;
  // Rest pose of a bone (identity values for a bone the rig does not have).
  ep::Vec3 RestPosition(const std::string& name) const;
  ep::Quat RestRotation(const std::string& name) const;
  // A point given in a bone's rest space, in the character root's space.
  ep::Vec3 RestPointInRoot(const std::string& bone, ep::Vec3 local) const;
};

Rig MakeBipedRig(int characterNo, std::string displayName, const Proportions& p);

// The bones of a rig, created under `root` and found by name; used while dressing a
// character, not kept.
class Skeleton {
 public:
  Skeleton(ep::GameObject& root, const Rig& rig);
  ep::Transform& operator[](const std::string& bone) const;
  ep::GameObject& root() const { return *root_; }
  const Rig& rig() const { return *rig_; }

 private:
  ep::GameObject* root_;
  const Rig* rig_;
  std::vector<std::pair<std::string, ep::Transform*>> bones_;
};

}  // namespace echopet::characters
