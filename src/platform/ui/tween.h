// The base of the tweens: a factor that runs from 0 to 1 over `duration` seconds (after
// `delay`) and is shaped by `ease`; a subclass turns it into a position, scale, rotation or
// alpha. `enabled` means running: a Once tween disables itself when it reaches its end and
// then runs its onFinished list. A tween that is enabled when its object comes up starts at
// once. Tweens follow real time by default, so they run while the game's time is stopped.
//
//   tween.ResetToBeginning();  // back to the start of the current direction, and sampled
//   tween.PlayForward();       // run towards 1 from where it is
//   tween.PlayReverse();       // run towards 0 from where it is
#pragma once

#include "platform/ui/callback_list.h"

namespace ep {

class Tween : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Overshoot };

  Tween();
  ~Tween() override;

  float duration = 1;
  float delay = 0;  // waited each time the tween starts from its beginning
  Style style = Style::Once;
  Ease ease = Ease::Linear;
  int group = 0;  // lets one trigger play a chosen set of tweens
  bool ignoreTimeScale = true;
  CallbackList onFinished;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Runs forward from the start, back from the end, and turns round in between.
  void Toggle();
  void ResetToBeginning();
  // Puts the tween at `factor` (0..1) and applies it, without running it.
  void Sample(float factor);

  float factor() const { return factor_; }
  bool playingForward() const { return forward_; }

  // The UI step: advances a running tween.
  void Advance(float realSeconds, float scaledSeconds);

 protected:
  // Applies the shaped factor (Overshoot goes a little past 1).
  virtual void Apply(float shaped) = 0;

 private:
  float factor_ = 0;
  bool forward_ = true;
  bool started_ = false;
  float delayLeft_ = 0;
};

namespace ui {
// Plays every tween of `group` on the object (and below it): forward, or in reverse.
// Returns how many it started.
int PlayTweens(GameObject& object, int group, bool forward, bool includeChildren = true);
}  // namespace ui

}  // namespace ep
