// Finds the bones that clip tracks name below a player's object, and writes sampled
// poses onto them.
#pragma once

#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"

namespace ep {

// "" is `root` itself; a name with '/' is a path below it; any other name is the first
// descendant of that name, depth first (inactive ones included).
Transform* FindBone(GameObject& root, const std::string& bone);

// The channels of `pose` that are set, written onto `bone`.
void ApplyPose(Transform& bone, const BonePose& pose);
// The bone's current local transform on the channels that `like` sets.
BonePose ReadPose(const Transform& bone, const BonePose& like);

// A lazily resolved bone: looked up once; a bone that was never found is not searched
// again until Reset().
class BoneRef {
 public:
  Transform* Get(GameObject& root, const std::string& bone);
  void Reset() { *this = {}; }

 private:
  ObjectRef object_;
  bool tried_ = false;
};

}  // namespace ep
