// When to show a finished frame: one frame period after the last one was shown, so that
// frames reach the screen at a steady rate even when the work of drawing them varies.
// A late frame is shown at once and the next one is timed from it, so that one late
// frame is not followed by a burst of short ones.
#pragma once

#include <optional>

namespace ep {

class FramePacer {
 public:
  // Seconds to wait before showing a frame finished at `now` (seconds of a steady clock),
  // for frames `period` seconds apart; no wait for the first frame or a period of 0.
  double WaitBeforeShowing(double now, double period) const;
  // The frame was handed to the screen at `now`.
  void Shown(double now) { lastShown_ = now; }

 private:
  std::optional<double> lastShown_;
};

}  // namespace ep
