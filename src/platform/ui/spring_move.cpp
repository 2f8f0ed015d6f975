/*
 * Eases an object's local position towards a target, reusing one component per object when Begin
 * is called again.
 */
#include "platform/ui/spring_move.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_service.h"

namespace ep {

SpringMove::SpringMove() {
  UiService::Register(*this);
}
SpringMove::~SpringMove() = default;

SpringMove& SpringMove::Begin(GameObject& object, Vec3 localTarget, float strength) {
  SpringMove* spring = object.GetComponent<SpringMove>();
  if (!spring) spring = &object.AddComponent<SpringMove>();
  spring->target = localTarget;
  spring->strength = strength;
  spring->SetEnabled(true);
  return *spring;
}

void SpringMove::Advance(float realSeconds, float scaledSeconds) {
  const float seconds = ignoreTimeScale ? realSeconds : scaledSeconds;
  Transform& t = transform();
  const Vec3 now = t.localPosition();
  // Exponential decay makes the path independent of the frame rate: strength 10 over 0.1 seconds
  // covers about 63%, in one step or two.
  const Vec3 next = now + (target - now) * (1 - std::exp(-strength * seconds));
  if (glm::length(target - next) >= arriveDistance) {
    t.SetLocalPosition(next);
    return;
  }
  t.SetLocalPosition(target);
  // Disabled before the callbacks run, so a handler can Begin another move and stay enabled.
  SetEnabled(false);
  onFinished.Invoke();
}

}  // namespace ep
