/*
 * Keeps one clock state for the whole process: BeginFrame moves it forward once per frame and the
 * getters read it, so values hold still within a frame.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace ep {
namespace {

struct TimeState {
  double scaled = 0;
  double real = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  int64_t frame = 0;
  int targetFps = 60;
};

// Kept outside TimeState so that Reset leaves it alone.
uint64_t g_frameSerial = 0;

TimeState& S() {
  static TimeState s;
  return s;
}

}  // namespace

float Time::deltaTime() {
  return S().delta;
}
float Time::unscaledDeltaTime() {
  return S().unscaledDelta;
}
float Time::time() {
  return static_cast<float>(S().scaled);
}
double Time::timeAsDouble() {
  return S().scaled;
}
float Time::unscaledTime() {
  return static_cast<float>(S().real);
}
double Time::realtimeAsDouble() {
  return S().real;
}
float Time::timeScale() {
  return S().scale;
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0: scaled time can stand still but not run backwards.
  S().scale = std::max(0.0f, scale);
}
int64_t Time::frameCount() {
  return S().frame;
}
uint64_t Time::frameSerial() {
  return g_frameSerial;
}
int Time::targetFrameRate() {
  return S().targetFps;
}
void Time::SetTargetFrameRate(int fps) {
  S().targetFps = fps;
}

// A 2 s stall at scale 0.5 adds 1/3 s of real and 1/6 s of scaled time, so the real clock falls
// behind the wall clock too. A scale set during a frame takes effect at the next call.
void Time::BeginFrame(double realSeconds) {
  auto& s = S();
  // A stall (debugger, window drag) must not fling the simulation forward.
  const double clamped = std::min(realSeconds, 1.0 / 3.0);
  s.unscaledDelta = static_cast<float>(clamped);
  s.delta = static_cast<float>(clamped * s.scale);
  s.real += clamped;
  s.scaled += clamped * s.scale;
  ++s.frame;
  ++g_frameSerial;
}

void Time::Reset() {
  S() = TimeState{};
}

}  // namespace ep
