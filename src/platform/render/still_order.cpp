#include "platform/render/still_order.h"

#include <algorithm>

namespace ep {

bool NearerAllOver(const Bounds& near, const Bounds& far, Vec3 eye) {
  const Vec3 nearLo = near.min(), nearHi = near.max(), farLo = far.min(), farHi = far.max();
  for (int k = 0; k < 3; ++k) {
    if (eye[k] > farHi[k] && nearLo[k] >= farHi[k]) return true;
    if (eye[k] < farLo[k] && nearHi[k] <= farLo[k]) return true;
  }
  return false;
}

namespace {

struct ScreenBox {
  Vec2 lo{1e30f}, hi{-1e30f};
  bool behind = false;
};

ScreenBox OnScreen(const Bounds& b, const Mat4& viewProj) {
  ScreenBox box;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p =
        b.center + b.extents * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const Vec4 clip = viewProj * Vec4(p, 1);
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
    if (!MayOverlapOnScreen(m.bounds, bounds, viewProj)) return true;
    // Opaque: drawn first in the frame, so it only has to be in front.
    return !m.transparent && NearerAllOver(m.bounds, bounds, eye);
  });
}

}  // namespace ep
