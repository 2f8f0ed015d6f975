// When a see-through mesh may be part of the still picture. The picture is drawn before
// everything that moves, so a see-through part held in it ends up under all that moves.
// That is right only where nothing moving lies behind it (it would be covered instead of
// showing through) and nothing see-through drawn before it in the frame's order overlaps
// it on screen (it would end up on top instead of below).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"

namespace ep {

// Something drawn over the picture this frame, at its place in the frame's drawing order.
struct MovingDraw {
  Bounds bounds;
  bool transparent = false;
  size_t order = 0;
};

// True when one face plane of `far`'s box has the eye and all of `near` on its outer
// side: along every line of sight `near` then comes first.
bool NearerAllOver(const Bounds& near, const Bounds& far, Vec3 eye);
// True when the boxes' outlines on screen may overlap (also when either reaches behind
// the camera).
bool MayOverlapOnScreen(const Bounds& a, const Bounds& b, const Mat4& viewProj);
// Whether the see-through mesh with these bounds, drawn at `order`, looks the same drawn
// into the picture as drawn in turn among `moving`.
bool SeeThroughMayBeStill(const Bounds& bounds, size_t order, const std::vector<MovingDraw>& moving,
                          Vec3 eye, const Mat4& viewProj);

}  // namespace ep
