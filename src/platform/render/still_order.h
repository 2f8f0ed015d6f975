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

// A rectangle of the picture's pixels, from the bottom-left; empty when x1 <= x0 or y1 <= y0.
struct PixelArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int pixels() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
  // The smallest rectangle holding both.
  PixelArea Joined(const PixelArea& other) const;
};

// The pixels of a `width` x `height` picture that the box may cover, with a margin for the
// rasterizer's rounding; the whole picture when it reaches behind the camera.
PixelArea PixelsOnScreen(const Bounds& b, const Mat4& viewProj, int width, int height);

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
