/*
 * Stores a panel's clip rectangle in its parent's space and maps it to canvas pixels on request.
 */
#include "platform/ui/ui_panel.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui_root.h"

namespace ep {

void UiPanel::SetClip(Vec2 size) {
  const Vec3 at = transform().localPosition();
  SetClip(size, {at.x, at.y});
}

void UiPanel::SetClip(Vec2 size, Vec2 centerInParent) {
  clipping = true;
  clipSize = size;
  clipCenter = centerInParent;
}

std::optional<Rect> UiPanel::CanvasClip() const {
  if (!clipping) return std::nullopt;
  const Transform* parent = transform().parent();
  const Mat4 m = parent ? ui::CanvasMatrix(*parent) : Mat4(1);
  const Vec2 half = clipSize * 0.5f;
  // Starts inside out, so the first corner sets both bounds. All four corners are mapped because
  // under a rotated parent any of them can be the outermost.
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec2 corner : {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), Vec2(half.x, half.y),
                            Vec2(-half.x, half.y)}) {
    const Vec4 p = m * Vec4(clipCenter + corner, 0, 1);
    lo = glm::min(lo, Vec2(p));
    hi = glm::max(hi, Vec2(p));
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace ep
