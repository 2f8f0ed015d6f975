/*
 * Computes the wait left before a frame from the last shown time.
 */
#include "platform/backend/frame_pacer.h"

#include <algorithm>

namespace ep {

double FramePacer::WaitBeforeShowing(double now, double period) const {
  if (!lastShown_ || period <= 0) return 0;
  return std::max(0.0, *lastShown_ + period - now);
}

}  // namespace ep
