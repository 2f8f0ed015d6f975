/*
 * Answers ray, sphere-overlap and bounds questions for a box, sphere or capsule placed in the
 * world. The three public functions switch on the shape's kind, which also decides how dims is
 * read: half extents for a box, the radius in x for a sphere, the radius in x and full height in y
 * for a capsule. Capsules are reduced to a core segment plus a radius in all three. The ray
 * helpers need a unit direction, since they use the ray parameter as the distance.
 */
#include "platform/physics/shape_queries.h"

#include <algorithm>
#include <cmath>

namespace ep::detail {
namespace {

// Keeps the divisions below away from values near zero. RayBox compares it with a direction
// component, RayCapsule with a squared length.
constexpr float kParallel = 1e-8f;

Vec3 AxisVector(Axis a) {
  return a == Axis::X ? Vec3(1, 0, 0) : (a == Axis::Y ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
}

// The capsule's core segment (between the centres of its caps).
void CapsuleSegment(const WorldShape& s, Vec3& a, Vec3& b) {
  // The height includes both caps: height 2 and radius 0.5 give half = 0.5, a segment of length 1.
  // At a height of twice the radius the ends meet and the capsule is a sphere.
  const float half = s.dims.y * 0.5f - s.dims.x;
  const Vec3 along = s.rotation * AxisVector(s.axis) * half;
  a = s.center - along;
  b = s.center + along;
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of no length would divide by zero below.
  if (len2 <= 0) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Entry distance into a sphere from outside; nothing when the origin is inside.
std::optional<ShapeHit> RaySphere(Vec3 center, float r, Vec3 o, Vec3 d) {
  // Solves t*t + 2*b*t + c = 0, which has no leading factor because d is unit length. From 5 units
  // in front of the centre of a sphere of radius 1: c = 24, b = -5, disc = 1, so t = 4.
  const Vec3 oc = o - center;
  const float c = glm::dot(oc, oc) - r * r;
  if (c < 0) return std::nullopt;
  const float b = glm::dot(oc, d);
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  // The origin is outside, so a negative entry means the whole sphere lies behind the ray.
  if (t < 0) return std::nullopt;
  return ShapeHit{t, glm::normalize(o + d * t - center)};
}

// Works in the box's own frame, where each axis bounds a slab. The ray is inside the box between
// the latest slab entry and the earliest exit, and the axis of that latest entry gives the face
// hit. With half extents 1, a ray from (-5, 0, 0) along +x enters at 4, leaves at 6 and gets the
// normal (-1, 0, 0).
std::optional<ShapeHit> RayBox(const WorldShape& s, Vec3 o, Vec3 d) {
  const Quat inv = glm::conjugate(s.rotation);
  const Vec3 lo = inv * (o - s.center), ld = inv * d;
  float tmin = -INFINITY, tmax = INFINITY;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    const float h = s.dims[i];
    if (std::abs(ld[i]) < kParallel) {
      // A ray parallel to a slab never crosses its faces, so it must already lie between them.
      if (std::abs(lo[i]) > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - lo[i]) / ld[i], t2 = (h - lo[i]) / ld[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  if (axis < 0 || tmin < 0) return std::nullopt;  // starts inside, or the box is behind
  Vec3 n(0);
  // The normal points against the ray's travel on the hit axis.
  n[axis] = ld[axis] > 0 ? -1.0f : 1.0f;
  return ShapeHit{tmin, s.rotation * n};
}

std::optional<ShapeHit> RayCapsule(const WorldShape& s, Vec3 o, Vec3 d) {
  Vec3 a, b;
  CapsuleSegment(s, a, b);
  const float r = s.dims.x;
  const Vec3 near = ClosestOnSegment(o, a, b);
  if (glm::dot(o - near, o - near) < r * r) return std::nullopt;  // starts inside
  std::optional<ShapeHit> best;
  auto consider = [&](std::optional<ShapeHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  // The capsule is the union of two spheres and a cylinder, so from outside, the smallest entry
  // distance is its surface. Whole spheres can be tested, as their inner halves are never reached
  // first.
  consider(RaySphere(a, r, o, d));
  consider(RaySphere(b, r, o, d));
  // The side: an infinite cylinder around the segment, kept where it lies between the caps.
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 > 0) {
    const Vec3 axis = ab / std::sqrt(len2);
    const Vec3 oa = o - a;
    // Dropping the parts along the axis leaves a ray against a circle. dp is no longer unit
    // length, hence qa in the quadratic.
    const Vec3 dp = d - axis * glm::dot(d, axis);
    const Vec3 op = oa - axis * glm::dot(oa, axis);
    const float qa = glm::dot(dp, dp);
    // A ray along the axis can enter only through a cap.
    if (qa > kParallel) {
      const float qb = glm::dot(op, dp), qc = glm::dot(op, op) - r * r;
      const float disc = qb * qb - qa * qc;
      if (disc >= 0) {
        const float t = (-qb - std::sqrt(disc)) / qa;
        const float along = glm::dot(oa + d * t, axis);
        // Comparing squares avoids a root but loses the sign, so along >= 0 is tested separately.
        if (t >= 0 && along >= 0 && along * along <= len2) {
          const Vec3 p = o + d * t;
          consider(ShapeHit{t, glm::normalize(p - ClosestOnSegment(p, a, b))});
        }
      }
    }
  }
  return best;
}

}  // namespace

std::optional<ShapeHit> RayShape(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                 float maxDistance) {
  std::optional<ShapeHit> hit;
  switch (shape.kind) {
    case Collider::Shape::Box:
      hit = RayBox(shape, origin, direction);
      break;
    case Collider::Shape::Sphere:
      hit = RaySphere(shape.center, shape.dims.x, origin, direction);
      break;
    case Collider::Shape::Capsule:
      hit = RayCapsule(shape, origin, direction);
      break;
  }
  if (hit && hit->distance > maxDistance) return std::nullopt;
  return hit;
}

bool SphereTouchesShape(const WorldShape& shape, Vec3 center, float radius) {
  switch (shape.kind) {
    case Collider::Shape::Box: {
      const Vec3 local = glm::conjugate(shape.rotation) * (center - shape.center);
      // A centre inside the box is its own closest point, so the gap is zero and it counts as
      // touching.
      const Vec3 closest = glm::clamp(local, -shape.dims, shape.dims);
      const Vec3 gap = local - closest;
      return glm::dot(gap, gap) <= radius * radius;
    }
    case Collider::Shape::Sphere: {
      const float reach = radius + shape.dims.x;
      const Vec3 gap = center - shape.center;
      return glm::dot(gap, gap) <= reach * reach;
    }
    case Collider::Shape::Capsule: {
      Vec3 a, b;
      CapsuleSegment(shape, a, b);
      const float reach = radius + shape.dims.x;
      const Vec3 gap = center - ClosestOnSegment(center, a, b);
      return glm::dot(gap, gap) <= reach * reach;
    }
  }
  return false;
}

Bounds ShapeBounds(const WorldShape& shape) {
  switch (shape.kind) {
    case Collider::Shape::Box: {
      const glm::mat3 m = glm::mat3_cast(shape.rotation);
      Vec3 extents(0);
      // Each box axis adds its absolute reach to every world axis. Half extents of 1 turned 45
      // degrees about z give about 1.414 in x and y, and 1 in z.
      for (int col = 0; col < 3; ++col) extents += glm::abs(m[col]) * shape.dims[col];
      return {shape.center, extents};
    }
    case Collider::Shape::Sphere:
      return {shape.center, Vec3(shape.dims.x)};
    case Collider::Shape::Capsule: {
      Vec3 a, b;
      CapsuleSegment(shape, a, b);
      // Half the segment's span plus the radius: upright with height 2 and radius 0.5 gives 0.5 +
      // 0.5 = 1 in y and 0.5 in x and z.
      return {shape.center, glm::abs(b - a) * 0.5f + Vec3(shape.dims.x)};
    }
  }
  return {};
}

}  // namespace ep::detail
