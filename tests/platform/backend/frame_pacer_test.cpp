// Frames are shown one period after the last one shown, whatever their drawing took; a
// late frame is shown at once and does not make the next ones short.
#include "platform/backend/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ep {
namespace {

constexpr double kPeriod = 1.0 / 60;

struct WaitCase {
  const char* what;
  double shown, now, period, wait;
};

TEST(FramePacer, WaitsOutTheRestOfThePeriod) {
  const std::vector<WaitCase> cases = {
      {"finished at once", 10.0, 10.0, kPeriod, kPeriod},
      {"finished 5 ms after", 10.0, 10.005, kPeriod, kPeriod - 0.005},
      {"finished on time", 10.0, 10.0 + kPeriod, kPeriod, 0},
      {"late by 4 ms", 10.0, 10.0 + kPeriod + 0.004, kPeriod, 0},
      {"late by seconds", 10.0, 13.0, kPeriod, 0},
      {"no frame rate", 10.0, 10.001, 0, 0},
      {"30 frames a second", 10.0, 10.01, 1.0 / 30, 1.0 / 30 - 0.01},
  };
  for (const WaitCase& c : cases) {
    FramePacer pacer;
    pacer.Shown(c.shown);
    EXPECT_NEAR(pacer.WaitBeforeShowing(c.now, c.period), c.wait, 1e-9) << c.what;
  }
}

TEST(FramePacer, TheFirstFrameShowsAtOnce) {
  EXPECT_EQ(FramePacer().WaitBeforeShowing(5.0, kPeriod), 0);
}

// Frames drawn in varying times show evenly; a late one shows when done, and the frame
// after it is a full period later, not hurried to make up for it.
TEST(FramePacer, FramesOfUnevenWorkShowEvenly) {
  const std::vector<double> drawSeconds = {0.004, 0.015, 0.009, 0.016, 0.002, 0.025, 0.006, 0.010};
  FramePacer pacer;
  double now = 0;
  std::vector<double> shown;
  for (double draw : drawSeconds) {
    now += draw;
    now += pacer.WaitBeforeShowing(now, kPeriod);
    pacer.Shown(now);
    shown.push_back(now);
  }
  for (size_t i = 1; i < shown.size(); ++i) {
    const double gap = shown[i] - shown[i - 1];
    if (drawSeconds[i] > kPeriod)
      EXPECT_NEAR(gap, drawSeconds[i], 1e-9) << "the late frame " << i << " shows when done";
    else
      EXPECT_NEAR(gap, kPeriod, 1e-9) << "frame " << i;
  }
}

}  // namespace
}  // namespace ep
