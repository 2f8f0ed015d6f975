// Utility: static queries over the first touch and the physics of the running scene.
// Ray and line queries draw what they cast as a red debug line first.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"

namespace ep {

class Utility {
 public:
  Utility() = delete;

  // The world point under the first touch, `depth` in front of the main camera.
  static Vec3 GetTouchPosition(float depth);
  // The first touch's screen position as (x, y, 0); (0, 0, 0) with no finger down.
  static Vec3 GetPosition();
  // First hit of the ray from `position` along `direction` within `distance`, all layers.
  static RaycastHit IsHit(Vec3 position, Vec3 direction, float distance);
  // First hit of the main camera's ray through the screen point `position` within
  // `distance` on `layerMask`; `direction` is not used.
  static RaycastHit IsHit(Vec3 position, Vec3 direction, float distance, LayerMask layerMask);
  // First hit of the main camera's ray through `screenPosition`.
  static RaycastHit GetHit(Vec3 screenPosition, float distance, LayerMask layerMask);
  // First 2D hit along the main camera's ray through `screenPosition`, flattened onto the
  // x/y plane, among colliders whose depth lies between 0.2 and 500.
  static RaycastHit2D GetHit2D(Vec3 screenPosition, float distance, LayerMask layerMask);
  static std::vector<Ref<Collider>> GetOverlapSphere(Vec3 position, float radius);
  static std::vector<Ref<Collider>> GetOverlapSphere(Vec3 position, float radius,
                                                     LayerMask layerMask);
  static RaycastHit GetLineCast(Vec3 start, Vec3 end);
  static RaycastHit GetLineCast(Vec3 start, Vec3 end, LayerMask layerMask);
  // True while the first touch has begun, moved or stands still.
  static bool GetTouchState();
};

}  // namespace ep
