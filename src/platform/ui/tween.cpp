/*
 * Moves a factor between 0 and 1 and hands its eased value to the subclass's Apply. Play only sets
 * the direction and enables the tween, so motion goes on from the current factor. The first
 * Advance after construction or ResetToBeginning samples the factor and loads the delay; later
 * ones use up the delay and then move the factor.
 */
#include "platform/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_service.h"

namespace ep {
namespace {

// Frame times summed in floats fall a hair short of whole seconds.
constexpr float kTolerance = 1e-5f;

float Shape(Tween::Ease ease, float t) {
  switch (ease) {
    case Tween::Ease::Linear:
      return t;
    case Tween::Ease::EaseIn:
      return t * t;
    case Tween::Ease::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case Tween::Ease::EaseInOut:
      return t * t * (3 - 2 * t);
    case Tween::Ease::Overshoot: {
      constexpr float k = 1.70158f;
      const float u = t - 1;
      // Passes 1 before settling: t = 0.5 gives u = -0.5 and about 1.088, while t = 0 gives 0 and
      // t = 1 gives 1.
      return 1 + u * u * ((k + 1) * u + k);
    }
  }
  return t;
}

}  // namespace

Tween::Tween() {
  UiService::Register(*this);
}
Tween::~Tween() = default;

void Tween::Play(bool forward) {
  forward_ = forward;
  SetEnabled(true);
}

void Tween::Toggle() {
  Play(factor_ <= 0 ? true : factor_ >= 1 ? false : !forward_);
}

void Tween::ResetToBeginning() {
  started_ = false;
  Sample(forward_ ? 0.0f : 1.0f);
}

void Tween::Sample(float factor) {
  factor_ = Clamp01(factor);
  Apply(Shape(ease, factor_));
}

void Tween::Advance(float realSeconds, float scaledSeconds) {
  float seconds = ignoreTimeScale ? realSeconds : scaledSeconds;
  if (!started_) {
    // The step that starts a tween shows where it starts from.
    started_ = true;
    delayLeft_ = delay;
    Sample(factor_);
    return;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > kTolerance) return;
    // Time beyond the delay already moves the tween: 0.02 s of delay left and a 0.05 s step leave
    // 0.03 s of motion.
    seconds = std::max(0.0f, -delayLeft_);
    delayLeft_ = 0;
  }
  const float step = duration > 0 ? seconds / duration : 1.0f;
  float f = factor_ + (forward_ ? step : -step);
  bool finished = false;
  switch (style) {
    case Style::Once:
      finished = forward_ ? f >= 1 - kTolerance : f <= kTolerance;
      f = finished ? (forward_ ? 1.0f : 0.0f) : Clamp01(f);
      break;
    case Style::Loop:
      // Wraps in both directions: 1.25 becomes 0.25, and -0.25 in reverse becomes 0.75.
      f -= std::floor(f);
      break;
    case Style::PingPong:
      if (f > 1 || f < 0) {
        // Folds the excess back: 1.25 becomes 0.75, now moving towards 0.
        f = f > 1 ? 2 - f : -f;
        forward_ = !forward_;
      }
      break;
  }
  Sample(f);
  if (!finished) return;
  // Disabled before the callbacks run, so a callback that plays this tween again leaves it
  // running.
  SetEnabled(false);
  onFinished.Invoke();
}

namespace ui {

int PlayTweens(GameObject& object, int group, bool forward, bool includeChildren) {
  std::vector<Tween*> tweens =
      includeChildren ? object.GetComponentsInChildren<Tween>(true) : object.GetComponents<Tween>();
  int started = 0;
  for (Tween* t : tweens)
    if (t->group == group) {
      t->Play(forward);
      ++started;
    }
  return started;
}

}  // namespace ui
}  // namespace ep
