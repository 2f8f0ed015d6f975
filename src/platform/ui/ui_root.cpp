/*
 * Converts points between canvas and screen with one scale and one centring offset, and chains
 * local transforms up the hierarchy into canvas space.
 */
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/app_services.h"
#include "platform/core/game_object.h"

namespace ep::ui {
namespace {

Vec2 Offset() {
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Half of the unused screen on each axis: a 1080 x 2400 portrait screen has scale min(2, 2.5) =
  // 2, so the canvas covers 1080 x 1920 and the offset is (0, 240).
  return (screen - ReferenceSize() * CanvasScale()) * 0.5f;
}

Mat4 LocalMatrix(const Transform& t) {
  return glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1), t.localScale());
}

}  // namespace

Vec2 ReferenceSize() {
  return Screen::orientation() == ScreenOrientation::Portrait
             ? Vec2(kReferenceShortSide, kReferenceLongSide)
             : Vec2(kReferenceLongSide, kReferenceShortSide);
}

float CanvasScale() {
  const Vec2 reference = ReferenceSize();
  return std::min(static_cast<float>(Screen::width()) / reference.x,
                  static_cast<float>(Screen::height()) / reference.y);
}

Vec2 CanvasToScreen(Vec2 p) {
  return Offset() + p * CanvasScale();
}

Vec2 ScreenToCanvas(Vec2 p) {
  const float scale = CanvasScale();
  // A screen side of zero makes the scale 0; the origin is returned instead of dividing by it.
  return scale > 0 ? (p - Offset()) / scale : Vec2(0);
}

Mat4 CanvasMatrix(const Transform& transform) {
  if (transform.gameObject().GetComponent<UiRoot>()) return Mat4(1);
  const Mat4 local = LocalMatrix(transform);
  const Transform* parent = transform.parent();
  // The parent's matrix stands on the left, so a point passes through its own transform first.
  return parent ? CanvasMatrix(*parent) * local : local;
}

}  // namespace ep::ui
