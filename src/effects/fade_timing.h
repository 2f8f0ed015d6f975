// What the fade, large-shape and small-shape transitions share: their direction and one
// timing law. The time left counts down every frame; while some is left the effect value
// (an alpha or a scale) moves by (-10 / time left) x rate x frame time x direction, so
// the step grows as the end nears. FADE_IN makes the value fall, FADE_OUT makes it rise.
#pragma once

namespace echopet {

enum class FadeDirection : int { FADE_IN = 1, FADE_OUT = -1 };

namespace fade_timing {

inline constexpr float kDefaultTimeLimit = 10;

// A scene value of 0 means 10 s and FADE_IN.
inline void ApplyDefaults(float& timeLimit, FadeDirection& direction) {
  if (timeLimit == 0) timeLimit = kDefaultTimeLimit;
  if (static_cast<int>(direction) == 0) direction = FadeDirection::FADE_IN;
}

// One frame of the law. False once the time has run out: the caller then removes its
// object and leaves the value as it was (no last change).
inline bool Step(float& timeLimit, FadeDirection direction, float rate, float frameTime,
                 float& value) {
  timeLimit -= frameTime;
  if (timeLimit <= 0) return false;
  value += (-10.0f / timeLimit) * rate * frameTime * static_cast<float>(direction);
  return true;
}

// One frame of a shape's scale: the law, except that a FADE_IN shape that has shrunk
// away stays at exactly 0 (never inside out) while its time runs out.
inline bool StepScale(float& timeLimit, FadeDirection direction, float rate, float frameTime,
                      float& scale) {
  const bool shrinking = direction == FadeDirection::FADE_IN;
  const bool held = shrinking && scale <= 0;
  float next = scale;
  if (!Step(timeLimit, direction, rate, frameTime, next)) return false;
  scale = held || (shrinking && next <= 0) ? 0 : next;
  return true;
}

}  // namespace fade_timing
}  // namespace echopet
