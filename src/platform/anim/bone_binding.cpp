/*
 * Looks up the transforms that clip tracks name and copies poses to and from them, one optional
 * channel at a time. BoneRef::Get runs FindBone at most once between resets and keeps the result
 * as an ObjectRef.
 */
#include "platform/anim/bone_binding.h"

namespace ep {
namespace {

// Checks the children at one level before descending, then finishes one child's whole subtree
// before the next. With A/X/Hand and B/Hand under the root, "Hand" gives A/X/Hand. Subtrees
// pending destruction are skipped.
Transform* FindDescendant(Transform& under, const std::string& name) {
  for (int i = 0; i < under.childCount(); ++i) {
    Transform& child = under.GetChild(i);
    if (child.gameObject().destroyPending()) continue;
    if (child.gameObject().name() == name) return &child;
  }
  for (int i = 0; i < under.childCount(); ++i) {
    Transform& child = under.GetChild(i);
    if (child.gameObject().destroyPending()) continue;
    if (Transform* deeper = FindDescendant(child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

Transform* FindBone(GameObject& root, const std::string& bone) {
  if (bone.empty()) return &root.transform();
  if (bone.find('/') != std::string::npos) return root.transform().Find(bone);
  return FindDescendant(root.transform(), bone);
}

void ApplyPose(Transform& bone, const BonePose& pose) {
  if (pose.position) bone.SetLocalPosition(*pose.position);
  if (pose.rotation) bone.SetLocalRotation(*pose.rotation);
  if (pose.scale) bone.SetLocalScale(*pose.scale);
}

BonePose ReadPose(const Transform& bone, const BonePose& like) {
  BonePose out;
  if (like.position) out.position = bone.localPosition();
  if (like.rotation) out.rotation = bone.localRotation();
  if (like.scale) out.scale = bone.localScale();
  return out;
}

Transform* BoneRef::Get(GameObject& root, const std::string& bone) {
  if (GameObject* o = object_.get()) return &o->transform();
  // Also reached when a bone was found but its reference has since become null, so that bone stays
  // unresolved until Reset().
  if (tried_) return nullptr;
  tried_ = true;
  Transform* found = FindBone(root, bone);
  if (found) object_ = ObjectRef(found->gameObject());
  return found;
}

}  // namespace ep
