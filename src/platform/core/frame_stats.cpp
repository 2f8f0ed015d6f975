/*
 * Measures frames and reports them as text or JSON. BeginFrame sets the phase marks, each EndPhase
 * charges the time since the last mark to one phase, and EndFrame records the frame and clears the
 * per-frame sums; Summarize then condenses the records for the two writers. Phases are measured in
 * both thread CPU time and wall time, which tells a busy phase from a waiting one. All calls for a
 * frame must come from one thread, since the CPU marks belong to the calling thread.
 */
#include "platform/core/frame_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ep {
namespace {

double ClockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The value at fraction q of sorted values (nearest rank).
double Percentile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  // For ten values, q 0.50 gives rank 5, the element at index 4; q 0.95 gives 9.5, rounded up to
  // rank 10, the largest.
  const auto rank = static_cast<size_t>(std::ceil(q * double(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string Fixed(double v, int decimals = 2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input:
      return "input";
    case FramePhase::Physics:
      return "physics";
    case FramePhase::Scripts:
      return "scripts";
    case FramePhase::Animation:
      return "animation";
    case FramePhase::Audio:
      return "audio";
    case FramePhase::Draw:
      return "draw";
    case FramePhase::Present:
      return "present";
  }
  return "?";
}

namespace process_info {

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double SecondsSinceStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the comm
  // field (2) may hold spaces, so count from its closing parenthesis.
  std::ifstream stat("/proc/self/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  // Skips the parenthesis and the space after it, so the first word read is field 3, where the
  // loop starts counting.
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) startTicks = std::stoull(field);
  // Ticks become seconds: at 100 ticks per second, 12345 ticks is 123.45 s after boot.
  const double start = double(startTicks) / double(sysconf(_SC_CLK_TCK));
  // The boot-time clock shares its origin with the start time and also counts suspended time; the
  // monotonic clock would not.
  return std::max(0.0, ClockSeconds(CLOCK_BOOTTIME) - start);
}

double CpuSeconds() {
  return ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

double ThreadCpuSeconds() {
  return ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

double SteadySeconds() {
  return ClockSeconds(CLOCK_MONOTONIC);
}

}  // namespace process_info

void FrameStats::BeginFrame() {
  phaseStartCpu_ = process_info::ThreadCpuSeconds();
  phaseStartWall_ = process_info::SteadySeconds();
  // A negative value marks that no frame has begun yet. The baselines are taken once, so CPU time
  // spent on start-up stays out of the per-frame average.
  if (firstFrameCpu_ < 0) {
    firstFrameCpu_ = process_info::CpuSeconds();
    lastEnd_ = process_info::SteadySeconds();
  }
}

void FrameStats::EndPhase(FramePhase phase) {
  const double now = process_info::ThreadCpuSeconds();
  // The same slice goes into two sums: one for the whole run, behind the averages, and one for
  // this frame, kept only if the frame turns out long.
  phaseCpuSeconds_[static_cast<int>(phase)] += now - phaseStartCpu_;
  framePhaseSeconds_[static_cast<int>(phase)] += now - phaseStartCpu_;
  phaseStartCpu_ = now;
  const double wall = process_info::SteadySeconds();
  framePhaseWall_[static_cast<int>(phase)] += wall - phaseStartWall_;
  phaseStartWall_ = wall;
}

void FrameStats::EndFrame() {
  const double end = process_info::SteadySeconds();
  // Measured from the previous frame's end, so time spent between frames counts too: ends at
  // 10.000 and 10.020 s make a 20 ms frame. The first frame counts from its own BeginFrame.
  frames_.push_back({end, (end - *lastEnd_) * 1000.0});
  const double at = end - frames_.front().endSeconds;
  // Slow frames during warm-up are expected and left out. Once the list is full, later long frames
  // are not stored, though the totals in Summarize still count them.
  if (frames_.back().wallMs > 50.0 && at > kWarmUpSeconds && longFrames_.size() < kMostLongFrames) {
    // This frame is already in the list, so its zero-based index is the size less one.
    Summary::LongFrame f{static_cast<long long>(frames_.size() - 1), at, frames_.back().wallMs, {}};
    std::transform(framePhaseSeconds_.begin(), framePhaseSeconds_.end(), f.phaseCpuMs.begin(),
                   [](double seconds) { return seconds * 1000.0; });
    std::transform(framePhaseWall_.begin(), framePhaseWall_.end(), f.phaseWallMs.begin(),
                   [](double seconds) { return seconds * 1000.0; });
    longFrames_.push_back(f);
  }
  framePhaseSeconds_ = {};
  framePhaseWall_ = {};
  lastEnd_ = end;
  // Sampled at each frame's end, so work done after the last frame does not enter the average.
  lastProcessCpu_ = process_info::CpuSeconds();
  if (!firstFrameMs_) firstFrameMs_ = process_info::SecondsSinceStart() * 1000.0;
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = static_cast<long long>(frames_.size());
  s.peakRssMb = process_info::PeakRssMb();
  s.firstFrameMs = firstFrameMs_;
  s.longFrames = longFrames_;
  // Everything below reads the first frame or divides by the frame count, so an empty run stops
  // here.
  if (frames_.empty()) return s;
  std::vector<double> wall;
  for (const FrameRecord& f : frames_)
    if (f.endSeconds - frames_.front().endSeconds > kWarmUpSeconds) wall.push_back(f.wallMs);
  // A run too short to outlast the warm-up uses all its frames instead of reporting nothing.
  if (wall.empty())
    std::transform(frames_.begin(), frames_.end(), std::back_inserter(wall),
                   [](const FrameRecord& f) { return f.wallMs; });
  s.measuredFrames = static_cast<long long>(wall.size());
  // The two counts overlap: a 60 ms frame is in both.
  s.over33Ms = std::count_if(wall.begin(), wall.end(), [](double ms) { return ms > 33.0; });
  s.over50Ms = std::count_if(wall.begin(), wall.end(), [](double ms) { return ms > 50.0; });
  // Percentile needs ascending order, and the maximum is then the last element.
  std::sort(wall.begin(), wall.end());
  s.p50Ms = Percentile(wall, 0.50);
  s.p95Ms = Percentile(wall, 0.95);
  s.p99Ms = Percentile(wall, 0.99);
  s.maxMs = wall.back();
  for (int i = 0; i < kFramePhaseCount; ++i)
    s.phaseCpuMs[i] = phaseCpuSeconds_[i] * 1000.0 / double(s.frames);
  // Covers every thread of the process, so it can exceed the frame's wall time.
  s.processCpuMs = (lastProcessCpu_ - firstFrameCpu_) * 1000.0 / double(s.frames);
  return s;
}

std::string FrameStats::ToText(const Summary& s) {
  std::string t = "frames: " + std::to_string(s.frames) + " (times of " +
                  std::to_string(s.measuredFrames) +
                  ": those after the first second, or all in a shorter run)\n";
  t += "frame time ms: p50 " + Fixed(s.p50Ms) + ", p95 " + Fixed(s.p95Ms) + ", p99 " +
       Fixed(s.p99Ms) + ", max " + Fixed(s.maxMs) + "\n";
  t += "frames over 33 ms: " + std::to_string(s.over33Ms) +
       ", over 50 ms: " + std::to_string(s.over50Ms) + "\n";
  t += "cpu ms per frame (game thread):";
  for (int i = 0; i < kFramePhaseCount; ++i)
    t += std::string(i ? ", " : " ") + FramePhaseName(FramePhase(i)) + " " +
         Fixed(s.phaseCpuMs[i], 3);
  t += "\ncpu ms per frame (all threads): " + Fixed(s.processCpuMs, 3) + "\n";
  t += "peak RSS MB: " + Fixed(s.peakRssMb, 1) + "\n";
  t +=
      "first frame ms after start: " + (s.firstFrameMs ? Fixed(*s.firstFrameMs, 0) : "none") + "\n";
  return t;
}

std::string FrameStats::ToJson(const Summary& s) {
  std::string j = "{\n";
  j += "  \"frames\": " + std::to_string(s.frames) + ",\n";
  j += "  \"measured_frames\": " + std::to_string(s.measuredFrames) + ",\n";
  j += "  \"frame_ms\": {\"p50\": " + Fixed(s.p50Ms, 3) + ", \"p95\": " + Fixed(s.p95Ms, 3) +
       ", \"p99\": " + Fixed(s.p99Ms, 3) + ", \"max\": " + Fixed(s.maxMs, 3) + "},\n";
  j += "  \"frames_over_33ms\": " + std::to_string(s.over33Ms) + ",\n";
  j += "  \"frames_over_50ms\": " + std::to_string(s.over50Ms) + ",\n";
  j += "  \"cpu_ms_per_frame\": {";
  for (int i = 0; i < kFramePhaseCount; ++i)
    j += std::string(i ? ", " : "") + "\"" + FramePhaseName(FramePhase(i)) +
         "\": " + Fixed(s.phaseCpuMs[i], 4);
  j += "},\n";
  j += "  \"process_cpu_ms_per_frame\": " + Fixed(s.processCpuMs, 4) + ",\n";
  j += "  \"peak_rss_mb\": " + Fixed(s.peakRssMb, 1) + ",\n";
  // A missing first-frame time is written as a bare null, which keeps the output valid JSON.
  j += "  \"first_frame_ms\": " + (s.firstFrameMs ? Fixed(*s.firstFrameMs, 1) : "null") + ",\n";
  j += "  \"long_frames\": [";
  for (size_t n = 0; n < s.longFrames.size(); ++n) {
    const Summary::LongFrame& f = s.longFrames[n];
    // The separator goes before each entry but the first, so no trailing comma is left.
    j += std::string(n ? ",\n    " : "\n    ") + "{\"frame\": " + std::to_string(f.index) +
         ", \"at_s\": " + Fixed(f.atSeconds, 3) + ", \"ms\": " + Fixed(f.wallMs, 1) +
         ", \"cpu_ms\": {";
    for (int i = 0; i < kFramePhaseCount; ++i)
      j += std::string(i ? ", " : "") + "\"" + FramePhaseName(FramePhase(i)) +
           "\": " + Fixed(f.phaseCpuMs[i], 1);
    j += "}, \"wall_ms\": {";
    for (int i = 0; i < kFramePhaseCount; ++i)
      j += std::string(i ? ", " : "") + "\"" + FramePhaseName(FramePhase(i)) +
           "\": " + Fixed(f.phaseWallMs[i], 1);
    j += "}}";
  }
  // An empty list closes on the same line as its opening bracket.
  j += s.longFrames.empty() ? "]\n" : "\n  ]\n";
  j += "}\n";
  return j;
}

}  // namespace ep
