// Long frames in --stats: a frame over 50 ms after the warm-up is listed with its index and
// the game thread's CPU time by phase, so a hitch can be found without a probe build.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/frame_stats.h"

namespace ep {
namespace {

// Burns the calling thread's CPU for `ms` (CPU time, so a loaded machine cannot shorten it).
void BurnCpu(double ms) {
  const double until = process_info::ThreadCpuSeconds() + ms / 1000.0;
  volatile unsigned sink = 0;
  while (process_info::ThreadCpuSeconds() < until) sink = sink + 1;
}

void Frame(FrameStats& stats, FramePhase busy, double busyMs, double sleepMs = 0) {
  stats.BeginFrame();
  for (int i = 0; i < kFramePhaseCount; ++i) {
    if (FramePhase(i) == busy) {
      BurnCpu(busyMs);
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(sleepMs));
    }
    stats.EndPhase(FramePhase(i));
  }
  stats.EndFrame();
}

TEST(FrameStatsLongFrames, ListsHitchesAfterTheWarmUpWithTheirPhase) {
  FrameStats stats;
  Frame(stats, FramePhase::Draw, 60);  // the first frame: start-up, never listed
  Frame(stats, FramePhase::Input, 0, FrameStats::kWarmUpSeconds * 1000 + 20);  // asleep
  Frame(stats, FramePhase::Scripts, 70);
  Frame(stats, FramePhase::Draw, 65);
  const FrameStats::Summary s = stats.Summarize();

  ASSERT_GE(s.longFrames.size(), 3u);
  const auto find = [&](long long index) -> const FrameStats::Summary::LongFrame* {
    for (const auto& f : s.longFrames)
      if (f.index == index) return &f;
    return nullptr;
  };
  EXPECT_EQ(find(0), nullptr) << "the first frame is start-up";
  const auto* asleep = find(1);
  const auto* scripts = find(2);
  const auto* draw = find(3);
  ASSERT_TRUE(asleep && scripts && draw);
  EXPECT_GE(asleep->wallMs, FrameStats::kWarmUpSeconds * 1000);
  EXPECT_LT(asleep->phaseCpuMs[int(FramePhase::Input)], 50) << "sleeping costs no CPU";
  EXPECT_GE(asleep->phaseWallMs[int(FramePhase::Input)], FrameStats::kWarmUpSeconds * 1000)
      << "a wait shows in the phase's wall time";
  EXPECT_LT(asleep->phaseWallMs[int(FramePhase::Draw)], 50);
  EXPECT_GE(scripts->phaseCpuMs[int(FramePhase::Scripts)], 69);
  EXPECT_LT(scripts->phaseCpuMs[int(FramePhase::Draw)], 30) << "phases are per frame";
  EXPECT_GE(draw->phaseCpuMs[int(FramePhase::Draw)], 64);
  EXPECT_GE(draw->phaseWallMs[int(FramePhase::Draw)], 64);
  EXPECT_LT(draw->phaseCpuMs[int(FramePhase::Scripts)], 30) << "reset between frames";
  EXPECT_GT(draw->atSeconds, scripts->atSeconds);

  const std::string json = FrameStats::ToJson(s);
  EXPECT_NE(json.find("\"long_frames\": [\n    {\"frame\": 1, "), std::string::npos) << json;
  EXPECT_NE(json.find("{\"frame\": 2, "), std::string::npos) << json;
}

TEST(FrameStatsLongFrames, AQuickRunListsNone) {
  FrameStats stats;
  for (int i = 0; i < 5; ++i) Frame(stats, FramePhase::Draw, 1);
  const FrameStats::Summary s = stats.Summarize();
  EXPECT_TRUE(s.longFrames.empty());
  EXPECT_NE(FrameStats::ToJson(s).find("\"long_frames\": []\n}"), std::string::npos);
}

}  // namespace
}  // namespace ep
