// An axis-aligned box: renderer bounds, collider bounds.
#pragma once

#include "platform/core/math.h"

namespace ep {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const;
  void Encapsulate(Vec3 p);
  void Encapsulate(const Bounds& b);
  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // The box around this one after a transform.
  Bounds Transformed(const Mat4& m) const;
};

}  // namespace ep
