/*
 * Describes a biped as data and turns that data into scene objects. MakeBipedRig expands a few
 * left-side proportions into a full list of bones and touch zones, mirroring the right side.
 * Skeleton then walks the list in order and creates one object per bone. The rest-pose queries
 * read the same list, so clips and dressing code agree with the bones that were created.
 */
#include "scenes/characters/character_rig.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "scenes/characters/character_bones.h"

namespace echopet::characters {
namespace {

ep::Vec3 Mirror(ep::Vec3 v) {
  return {-v.x, v.y, v.z};
}
// A mirrored turn: about x unchanged, about y and z reversed.
ep::Vec3 MirrorEuler(ep::Vec3 e) {
  return {e.x, -e.y, -e.z};
}

}  // namespace

const BoneDef* Rig::Find(const std::string& name) const {
  auto it =
      std::find_if(bones.begin(), bones.end(), [&](const BoneDef& b) { return b.name == name; });
  // Points into the bones vector, so adding bones to the rig can leave the result dangling.
  return it == bones.end() ? nullptr : &*it;
}

ep::Vec3 Rig::RestPosition(const std::string& name) const {
  const BoneDef* b = Find(name);
  return b ? b->position : ep::Vec3(0);
}

ep::Quat Rig::RestRotation(const std::string& name) const {
  const BoneDef* b = Find(name);
  return b ? ep::QuatFromEuler(b->euler) : ep::Quat(1, 0, 0, 0);
}

ep::Vec3 Rig::RestPointInRoot(const std::string& bone, ep::Vec3 local) const {
  ep::Vec3 p = local;
  // Climbs from the bone to the root, at each step turning the point by the bone's rest rotation
  // and then adding its position. With default proportions the origin of the spine becomes y =
  // 0.3, then 1.1 after the pelvis. An unknown bone returns the point unchanged.
  for (const BoneDef* b = Find(bone); b; b = b->parent.empty() ? nullptr : Find(b->parent))
    p = b->position + ep::QuatFromEuler(b->euler) * p;
  return p;
}

Rig MakeBipedRig(int characterNo, std::string displayName, const Proportions& p) {
  using namespace bones;
  Rig rig;
  rig.characterNo = characterNo;
  rig.displayName = std::move(displayName);
  auto add = [&](const char* name, const char* parent, ep::Vec3 pos, ep::Vec3 euler = {}) {
    rig.bones.push_back({name, parent, pos, euler});
  };
  // Keep parents ahead of their children here: Skeleton looks each parent up among the bones it
  // has already created.
  add(kPelvis, "", {0, p.pelvisY, 0});
  add(kSpine, kPelvis, {0, p.spineY, 0});
  add(kSpine1, kSpine, {0, p.spine1Y, 0});
  add(kNeck, kSpine1, {0, p.neckY, 0});
  add(kHead, kNeck, {0, p.headY, 0});
  add(kJaw, kHead, p.jaw);
  add(kLeftEar, kHead, p.ear, p.earEuler);
  add(kRightEar, kHead, Mirror(p.ear), MirrorEuler(p.earEuler));
  add(kLeftEye, kHead, p.eye);
  add(kRightEye, kHead, Mirror(p.eye));
  // The balls sit exactly on the eye bones but are separate, so a blink can squash the ball
  // without scaling the touch box on the eye bone.
  add(kLeftEyeBall, kLeftEye, {0, 0, 0});
  add(kRightEyeBall, kRightEye, {0, 0, 0});
  const ep::Vec3 shoulder{p.shoulder.x, p.shoulder.y, 0};
  add(kLeftUpperArm, kSpine1, shoulder, p.armEuler);
  add(kRightUpperArm, kSpine1, Mirror(shoulder), MirrorEuler(p.armEuler));
  add(kLeftForearm, kLeftUpperArm, {0, -p.upperArm, 0});
  add(kRightForearm, kRightUpperArm, {0, -p.upperArm, 0});
  const ep::Vec3 hip{p.hip.x, p.hip.y, 0};
  add(kLeftThigh, kPelvis, hip);
  add(kRightThigh, kPelvis, Mirror(hip));
  add(kLeftCalf, kLeftThigh, {0, -p.thigh, 0});
  add(kRightCalf, kRightThigh, {0, -p.thigh, 0});
  add(kTail, kPelvis, p.tail, p.tailEuler);
  add(kTail1, kTail, {0, p.tailSegment, 0}, p.tail1Euler);

  auto zone = [&](const char* bone, const ZoneBox& z, bool mirror = false) {
    // The bone name comes from the argument, not from the ZoneBox in the proportions. Mirroring
    // moves only the centre, as a box's size is the same on both sides.
    rig.zones.push_back({bone, mirror ? Mirror(z.center) : z.center, z.size});
  };
  zone(kHead, p.headZone);
  // Added after the main head box, because BuildCharacterModel keeps the first one as the model's
  // head.
  if (p.headTopZone.size.x > 0) zone(kHead, p.headTopZone);
  zone(kSpine1, p.spineZone);
  zone(kLeftEar, p.earZone);
  zone(kRightEar, p.earZone, true);
  zone(kLeftEye, p.eyeZone);
  zone(kRightEye, p.eyeZone, true);
  return rig;
}

// Keeps pointers to the root and the rig, so both must outlive the skeleton.
Skeleton::Skeleton(ep::GameObject& root, const Rig& rig) : root_(&root), rig_(&rig) {
  for (const BoneDef& b : rig.bones) {
    ep::Transform* parent = b.parent.empty() ? &root.transform() : &(*this)[b.parent];
    ep::GameObject& bone = ep::CreateObject(b.name, parent);
    bone.transform().SetLocalPosition(b.position);
    bone.transform().SetLocalEulerAngles(b.euler);
    bones_.emplace_back(b.name, &bone.transform());
  }
}

ep::Transform& Skeleton::operator[](const std::string& bone) const {
  for (const auto& [name, t] : bones_)
    if (name == bone) return *t;
  // A wrong name still yields a usable transform: parts meant for that bone end up on the root and
  // the log tells why.
  ep::LogError("character skeleton has no bone \"" + bone + "\"; using the root");
  return root_->transform();
}

}  // namespace echopet::characters
