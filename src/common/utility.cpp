/*
 * Answers each query on the spot from the input, camera and physics libraries and keeps no state
 * between calls. Queries that take a screen point first turn it into a ray from the main camera;
 * the others hand world coordinates straight to physics. With no main camera an error is logged
 * and a default result comes back, so the caller goes on as after a miss.
 */
#include "common/utility.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"

namespace ep {
namespace {

constexpr float kMinDepth2D = 0.2f;
constexpr float kMaxDepth2D = 500;

const Camera* MainCamera() {
  const Camera* camera = Camera::main();
  if (!camera) LogError("Utility: no main camera in the scene");
  return camera;
}

// The four-argument IsHit and GetHit both end here, so they agree for the same point. The z of the
// screen point is dropped.
RaycastHit CastThroughScreen(Vec3 screenPosition, float distance, LayerMask mask) {
  const Camera* camera = MainCamera();
  if (!camera) return {};
  const Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y});
  debug::DrawRay(ray.origin, ray.direction * distance, debug::kRed);
  return physics::Raycast(ray, distance, mask);
}

RaycastHit Segment(Vec3 start, Vec3 end, LayerMask mask) {
  debug::DrawLine(start, end, debug::kRed);
  return physics::Linecast(start, end, mask);
}

}  // namespace

Vec3 Utility::GetTouchPosition(float depth) {
  Vec2 screen = input::PointerPosition();
  if (input::TouchCount() > 0)
    screen = input::GetTouch(0).position;
  else
    LogError("Utility: GetTouchPosition with no finger down; using the pointer");
  const Camera* camera = MainCamera();
  // Without a camera the answer is the world origin, which a caller can't tell from a real point
  // there.
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, depth}) : Vec3(0);
}

Vec3 Utility::GetPosition() {
  // A finger on the screen's own origin gives the same value, so zero alone doesn't prove that
  // nothing is touching.
  if (input::TouchCount() == 0) return {0, 0, 0};
  const Vec2 p = input::GetTouch(0).position;
  return {p.x, p.y, 0};
}

RaycastHit Utility::IsHit(Vec3 position, Vec3 direction, float distance) {
  debug::DrawRay(position, direction * distance, debug::kRed);
  return physics::Raycast(position, direction, distance, kAllLayers);
}

// Adding a mask to a three-argument call changes what `position` means: a world point there, a
// screen point here.
RaycastHit Utility::IsHit(Vec3 position, Vec3 /*direction*/, float distance, LayerMask layerMask) {
  return CastThroughScreen(position, distance, layerMask);
}

RaycastHit Utility::GetHit(Vec3 screenPosition, float distance, LayerMask layerMask) {
  return CastThroughScreen(screenPosition, distance, layerMask);
}

RaycastHit2D Utility::GetHit2D(Vec3 screenPosition, float distance, LayerMask layerMask) {
  const Camera* camera = MainCamera();
  if (!camera) return {};
  const Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y});
  const Vec2 origin(ray.origin.x, ray.origin.y);
  Vec2 direction(ray.direction.x, ray.direction.y);
  const float length = glm::length(direction);
  // Flattening shortens the ray: (0.6, 0, 0.8) becomes (0.6, 0) and is stretched back to (1, 0),
  // so `distance` is measured in the x/y plane. A ray straight along z has no flat direction, and
  // dividing by its zero length would give NaN, hence the zero vector.
  direction = length > 1e-5f ? direction / length : Vec2(0, 0);
  debug::DrawRay(ray.origin, Vec3(direction * distance, 0), debug::kRed);
  return physics2d::Raycast(origin, direction, distance, layerMask, kMinDepth2D, kMaxDepth2D);
}

std::vector<Ref<Collider>> Utility::GetOverlapSphere(Vec3 position, float radius) {
  return physics::OverlapSphere(position, radius, kAllLayers);
}

std::vector<Ref<Collider>> Utility::GetOverlapSphere(Vec3 position, float radius,
                                                     LayerMask layerMask) {
  return physics::OverlapSphere(position, radius, layerMask);
}

RaycastHit Utility::GetLineCast(Vec3 start, Vec3 end) {
  return Segment(start, end, kAllLayers);
}

RaycastHit Utility::GetLineCast(Vec3 start, Vec3 end, LayerMask layerMask) {
  return Segment(start, end, layerMask);
}

bool Utility::GetTouchState() {
  if (input::TouchCount() == 0) return false;
  // A touch in another phase, such as one just lifted, may still be counted but gives false.
  const TouchPhase phase = input::GetTouch(0).phase;
  return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
         phase == TouchPhase::Stationary;
}

}  // namespace ep
