/*
 * Works out from bounding boxes and the camera whether a see-through mesh can be drawn ahead of
 * the moving things without changing the image, and which pixels a box may cover. Both answers
 * rest on projecting a box's eight corners to the screen. A box reaching behind the camera has no
 * usable outline, so it counts as overlapping everything and covering the whole picture.
 */
#include "platform/render/still_order.h"

#include <algorithm>
#include <cmath>

namespace ep {

bool NearerAllOver(const Bounds& near, const Bounds& far, Vec3 eye) {
  const Vec3 nearLo = near.min(), nearHi = near.max(), farLo = far.min(), farHi = far.max();
  for (int k = 0; k < 3; ++k) {
    // The eye must be strictly outside the face, while `near` may touch it. With `far` from 0 to 1
    // on this axis, the eye at 5 and `near` from 1 to 2 pass.
    if (eye[k] > farHi[k] && nearLo[k] >= farHi[k]) return true;
    if (eye[k] < farLo[k] && nearHi[k] <= farLo[k]) return true;
  }
  return false;
}

namespace {

struct ScreenBox {
  // Starts inside out, so the first projected corner replaces both limits.
  Vec2 lo{1e30f}, hi{-1e30f};
  bool behind = false;
};

ScreenBox OnScreen(const Bounds& b, const Mat4& viewProj) {
  ScreenBox box;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p =
        b.center + b.extents * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const Vec4 clip = viewProj * Vec4(p, 1);
    // Dividing by a zero or negative w would give a meaningless point. The limits are then
    // incomplete, so callers test `behind` before using them.
    if (clip.w <= 1e-5f) {
      box.behind = true;
      return box;
    }
    const Vec2 ndc = Vec2(clip) / clip.w;
    box.lo = glm::min(box.lo, ndc);
    box.hi = glm::max(box.hi, ndc);
  }
  return box;
}

}  // namespace

PixelArea PixelArea::Joined(const PixelArea& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
          std::max(y1, other.y1)};
}

PixelArea PixelsOnScreen(const Bounds& b, const Mat4& viewProj, int width, int height) {
  const ScreenBox box = OnScreen(b, viewProj);
  const bool finite = std::isfinite(box.lo.x) && std::isfinite(box.lo.y) &&
                      std::isfinite(box.hi.x) && std::isfinite(box.hi.y);
  if (box.behind || !finite) return {0, 0, width, height};
  constexpr float kMargin = 2;  // pixels: edges and rounding
  auto pixel = [](float ndc, int size, float margin) {
    // At width 100 a box at ndc 0 yields 48 and 53; the extra 1 is there because the high edge is
    // exclusive.
    const float p = (ndc + 1) * 0.5f * float(size) + margin;
    return static_cast<int>(std::clamp(std::floor(p), 0.0f, float(size)));
  };
  return {pixel(box.lo.x, width, -kMargin), pixel(box.lo.y, height, -kMargin),
          pixel(box.hi.x, width, kMargin + 1), pixel(box.hi.y, height, kMargin + 1)};
}

bool MayOverlapOnScreen(const Bounds& a, const Bounds& b, const Mat4& viewProj) {
  const ScreenBox sa = OnScreen(a, viewProj), sb = OnScreen(b, viewProj);
  if (sa.behind || sb.behind) return true;
  return sa.lo.x <= sb.hi.x && sb.lo.x <= sa.hi.x && sa.lo.y <= sb.hi.y && sb.lo.y <= sa.hi.y;
}

bool SeeThroughMayBeStill(const Bounds& bounds, size_t order, const std::vector<MovingDraw>& moving,
                          Vec3 eye, const Mat4& viewProj) {
  return std::all_of(moving.begin(), moving.end(), [&](const MovingDraw& m) {
    // See-through things drawn after it are drawn after it either way.
    if (m.transparent && m.order > order) return true;
    // Without overlap on screen the drawing order cannot show.
    if (!MayOverlapOnScreen(m.bounds, bounds, viewProj)) return true;
    // Opaque: drawn first in the frame, so it only has to be in front.
    return !m.transparent && NearerAllOver(m.bounds, bounds, eye);
  });
}

}  // namespace ep
