#include "effects/large_shape_transition.h"

#include "platform/core/objects.h"
#include "platform/core/time.h"

namespace echopet {

void LargeShapeTransition::OnCreate() {
  if (FadeType == FADE_TYPE::FADE_OUT) initalScale = 0;
  fade_timing::ApplyDefaults(TimeLimit, FadeType);
  ShowScale();
}

void LargeShapeTransition::OnUpdate() {
  // Once shrunk away the shape stays at exactly 0 while the time runs out.
  if (!fade_timing::StepScale(TimeLimit, FadeType, fadeInFact, ep::Time::deltaTime(),
                              initalScale)) {
    ep::Destroy(gameObject());
    return;
  }
  ShowScale();
}

void LargeShapeTransition::ShowScale() {
  if (ep::GameObject* shape = Shape.get())
    shape->transform().SetLocalScale({initalScale, 1, initalScale});
}

}  // namespace echopet
