/*
 * Picks the main camera and converts between world space, camera space and screen pixels. The view
 * matrix comes from the object's transform, and the projection from the public fields and the
 * current screen size; both are rebuilt on each call, so changes take effect at once.
 * ScreenPointToRay builds on ScreenToWorldPoint, which undoes the projection by hand instead of
 * inverting the matrices.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/app_services.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace ep {

Camera* Camera::main() {
  Camera* best = nullptr;
  for (const auto& o : World::Get().objects()) {
    if (!o->activeInHierarchy() || o->tag() != kMainTag) continue;
    if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) {
      // The lowest depth wins; on a tie the strict comparison keeps the earlier object.
      if (!best || c->depth < best->depth) best = c;
    }
  }
  return best;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

Mat4 Camera::viewMatrix() const {
  // The camera's own frame: +x right, +y up, +z forward; invert its world pose.
  const Transform& t = transform();
  const Mat4 rot = glm::mat4_cast(glm::conjugate(t.rotation()));
  Mat4 m = rot;
  const Vec3 p = t.position();
  // The world is moved by -p before it is turned, so the translation column is the rotated -p.
  m[3] = rot * Vec4(-p, 1);
  return m;
}

Mat4 Camera::projectionMatrix() const {
  // Maps camera space (z forward) to clip space with z in [-1, 1] and w = z.
  Mat4 m(0);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    m[0][0] = 1 / w;
    m[1][1] = 1 / h;
    // Near maps to -1 and far to 1: with near 1 and far 3 the scale is 1 and the offset -2.
    m[2][2] = 2 / (farClip - nearClip);
    m[3][2] = -(farClip + nearClip) / (farClip - nearClip);
    m[3][3] = 1;
  } else {
    // Dividing by 360 converts to radians and halves the angle in one step: 60 degrees gives 1 /
    // tan(30 degrees), about 1.732.
    const float f = 1.0f / std::tan(fieldOfView * 3.14159265f / 360.0f);
    m[0][0] = f / aspect();
    m[1][1] = f;
    m[2][2] = (farClip + nearClip) / (farClip - nearClip);
    m[2][3] = 1;
    m[3][2] = -2 * farClip * nearClip / (farClip - nearClip);
  }
  return m;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float nx = screen.x / Screen::width() * 2 - 1;
  const float ny = screen.y / Screen::height() * 2 - 1;
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
  } else {
    const float halfH = std::tan(fieldOfView * 3.14159265f / 360.0f);
    // The visible area grows with distance: at 60 degrees and 10 units away, half the height is
    // about 5.77.
    local = {nx * halfH * aspect() * screen.z, ny * halfH * screen.z, screen.z};
  }
  // Dividing by the scale first cancels the camera object's own scale, so local stays in world
  // units.
  return transform().TransformPoint(local / transform().lossyScale());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec4 view = viewMatrix() * Vec4(world, 1);
  const Vec4 clip = projectionMatrix() * view;
  const float w = orthographic ? 1.0f : clip.w;
  // A point in the camera's own plane has w = 0 in perspective; it maps to the screen centre
  // instead of dividing by zero.
  const float nx = w != 0 ? clip.x / w : 0, ny = w != 0 ? clip.y / w : 0;
  return {(nx + 1) * 0.5f * Screen::width(), (ny + 1) * 0.5f * Screen::height(), view.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  if (orthographic) {
    const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    return {origin, glm::normalize(transform().forward())};
  }
  // Starts on the near plane under the pixel, like the orthographic ray.
  const Vec3 eye = transform().position();
  // Any positive distance gives the same direction from the eye; 1 is enough.
  const Vec3 at = ScreenToWorldPoint({screen.x, screen.y, 1});
  return {ScreenToWorldPoint({screen.x, screen.y, nearClip}), glm::normalize(at - eye)};
}

}  // namespace ep
