// Frame timing: scaled and real time, frame time, time scale, frame count.
#pragma once

#include <cstdint>

namespace ep {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  static float deltaTime();          // scaled seconds of this frame
  static float unscaledDeltaTime();  // real seconds of this frame
  static float time();               // scaled seconds since start
  static double timeAsDouble();
  static float unscaledTime();  // real (frame clock) seconds since start
  static double realtimeAsDouble();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  // Counts every frame of the process, across engines (never reset): tells frames of
  // different engines apart where frameCount() starts again at 0.
  static uint64_t frameSerial();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);  // <= 0: as fast as the display allows

  // The engine's side: start a frame that lasted `realSeconds`.
  static void BeginFrame(double realSeconds);
  static void Reset();
};

}  // namespace ep
