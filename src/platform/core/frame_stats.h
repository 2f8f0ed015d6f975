// Frame statistics for --stats: how long frames took (wall clock, from one frame's end to
// the next, so a window's frame pacing shows), the game thread's CPU time per frame split
// by phase, the whole process's CPU time (a software GL driver draws on threads of its
// own), peak memory, and the time from process start to the first frame presented.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ep {

enum class FramePhase { Input, Physics, Scripts, Animation, Audio, Draw, Present };
inline constexpr int kFramePhaseCount = 7;
const char* FramePhaseName(FramePhase phase);

class FrameStats {
 public:
  // Frames that end within this many seconds of the first one are start-up: counted, but
  // left out of the frame-time figures.
  static constexpr double kWarmUpSeconds = 1.0;

  // The engine's side: a frame begins; each phase ends; the frame ends (presented).
  void BeginFrame();
  void EndPhase(FramePhase phase);
  void EndFrame();

  struct Summary {
    long long frames = 0;
    long long measuredFrames = 0;  // after the warm-up
    double p50Ms = 0, p95Ms = 0, p99Ms = 0, maxMs = 0;
    long long over33Ms = 0, over50Ms = 0;
    std::array<double, kFramePhaseCount> phaseCpuMs{};  // game thread, mean per frame
    double processCpuMs = 0;                            // every thread, mean per frame
    double peakRssMb = 0;
    std::optional<double> firstFrameMs;  // after process start
    // The frames over 50 ms after the warm-up (the first kMostLongFrames of them): where
    // a hitch happened and which phase of the game thread it was in.
    struct LongFrame {
      long long index = 0;   // 0 is the first frame
      double atSeconds = 0;  // its end, after the first frame's
      double wallMs = 0;
      std::array<double, kFramePhaseCount> phaseCpuMs{};
      std::array<double, kFramePhaseCount> phaseWallMs{};  // waits show here, not in CPU
    };
    std::vector<LongFrame> longFrames;
  };
  static constexpr size_t kMostLongFrames = 100;
  Summary Summarize() const;

  static std::string ToText(const Summary& s);
  static std::string ToJson(const Summary& s);

 private:
  struct FrameRecord {
    double endSeconds;  // steady clock
    double wallMs;
  };
  std::vector<FrameRecord> frames_;
  std::array<double, kFramePhaseCount> phaseCpuSeconds_{};
  std::array<double, kFramePhaseCount> framePhaseSeconds_{};  // of the frame under way
  std::array<double, kFramePhaseCount> framePhaseWall_{};     // of the frame under way
  double phaseStartWall_ = 0;
  std::vector<Summary::LongFrame> longFrames_;
  double phaseStartCpu_ = 0;
  double firstFrameCpu_ = -1;  // process CPU when the first frame began
  double lastProcessCpu_ = 0;
  std::optional<double> lastEnd_;
  std::optional<double> firstFrameMs_;
};

// Process facts from the operating system.
namespace process_info {
double PeakRssMb();
// Seconds since the process started (the kernel counts in 10 ms steps).
double SecondsSinceStart();
double CpuSeconds();        // every thread of the process
double ThreadCpuSeconds();  // the calling thread
double SteadySeconds();
}  // namespace process_info

}  // namespace ep
