/*
 * Answers which scene is active, and slides an object sideways by tweening to its present local
 * position with just x replaced.
 */
#include "character/activity_helpers.h"

#include "platform/core/scene_manager.h"
#include "platform/ui/tweens.h"

namespace echopet::activity {

bool SceneIs(const char* name) {
  return ep::scenes::ActiveName() == name;
}

void SlideToX(ep::GameObject& object, float x, float seconds) {
  ep::Vec3 p = object.transform().localPosition();
  p.x = x;
  ep::TweenPosition::Begin(object, seconds, p);
}

}  // namespace echopet::activity
