/*
 * Places or orders an object once at creation, except for the star, which advances an angle of its
 * own every frame.
 */
#include "effects/small_effects.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace echopet {

void RotateStars::OnCreate() {
  spin = transform().eulerAngles().y;
}

void RotateStars::OnUpdate() {
  spin = std::fmod(spin + 70 * ep::Time::deltaTime(), 360.0f);
  transform().SetLocalEulerAngles({100, spin, 0});
}

void SetPosition::OnCreate() {
  const ep::Camera* camera = ep::Camera::main();
  if (!camera) return;
  // With size 5 and aspect 0.5 this is 5 x 0.5 + 0.5 = 3, counted from world x 0.
  const float edge = camera->orthographicSize * camera->aspect() + 0.5f;
  transform().SetPosition({side * edge, 0, transform().position().z});
}

void Sorting::OnCreate() {
  if (auto* renderer = gameObject().GetComponent<ep::Renderer>()) renderer->sortingOrder = 10;
}

}  // namespace echopet
