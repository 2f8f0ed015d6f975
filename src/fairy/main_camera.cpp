#include "fairy/main_camera.h"

#include "platform/core/time.h"

namespace echopet {
namespace {

constexpr float kPlacedElsewhere = 1e-3f;

}  // namespace

void MainCamera::OnCreate() {
  instance = *this;
}

void MainCamera::MoveCameraUp(float y) {
  const ep::Vec3 from = transform().position();
  StartSequence("MoveCamera", MoveCamera(from, {from.x, y, from.z}, 1));
}

ep::Sequence MainCamera::MoveCamera(ep::Vec3 from, ep::Vec3 target, float time) {
  ++slides_;
  lastSlidPosition_ = from;
  const float rate = 1 / time;
  for (float t = 0; t < 1;) {
    // Placed by someone else: a new run or the way back to the menu.
    if (glm::distance(transform().position(), lastSlidPosition_) > kPlacedElsewhere) break;
    t += rate * ep::Time::deltaTime();
    lastSlidPosition_ = from + (target - from) * ep::Clamp01(t);
    transform().SetPosition(lastSlidPosition_);
    co_await ep::NextFrame{};
  }
  --slides_;
}

}  // namespace echopet
