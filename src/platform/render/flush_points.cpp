/*
 * Triangles add up across draws until 5000 is reached or Pending is asked; either one sets the
 * count back to zero.
 */
#include "platform/render/flush_points.h"

namespace ep {

bool FlushPoints::Drawn(int triangles) {
  if (!on_ || triangles <= 0) return false;
  sinceFlush_ += triangles;
  if (sinceFlush_ < kTrianglesPerFlush) return false;
  sinceFlush_ = 0;
  return true;
}

bool FlushPoints::Pending() {
  if (!on_ || sinceFlush_ == 0) return false;
  sinceFlush_ = 0;
  return true;
}

}  // namespace ep
