/*
 * Moves clouds by elapsed time, so their speed does not depend on the frame rate. One component
 * reverses at either side of a centre; the other heads for a point and then jumps back.
 */
#include "nature/cloud_motion.h"

#include "nature/virtual_reality_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace echopet {

namespace {
constexpr float kDriftSpeed = 2;  // units per second, both clouds
constexpr float kDriftReach = 5;
}  // namespace

void CloudMotion::OnUpdate() {
  if (!VirtualRealityPanel::allowCloudMotion) return;
  ep::Vec3 p = transform().localPosition();
  const float step = kDriftSpeed * ep::Time::deltaTime();
  if (right) {
    p.x += step;
    // The turn comes after the limit is passed: with centre 0, x may reach slightly over 5 before
    // it falls again.
    if (p.x > myLocalPositionX + kDriftReach) right = false;
  } else {
    p.x -= step;
    if (p.x < myLocalPositionX - kDriftReach) right = true;
  }
  transform().SetLocalPosition(p);
}

void CloudAnimation::OnUpdate() {
  const ep::Vec3 p = transform().localPosition();
  const ep::Vec3 toTarget = targetVector - p;
  const float distance = glm::length(toTarget);
  if (distance > 0.5f) {
    const ep::Vec3 direction = distance > 0.00001f ? toTarget / distance : ep::Vec3(0);
    transform().SetLocalPosition(p + direction * (kDriftSpeed * ep::Time::deltaTime()));
    return;
  }
  const ep::GameObject* leader = targetCloud.get();
  // A leader at x = 10 puts this cloud at -10; without a leader it goes back 20 from its own
  // place.
  const float behind = leader ? leader->transform().localPosition().x : p.x;
  transform().SetLocalPosition({behind - 20, 8, 0});
}

}  // namespace echopet
