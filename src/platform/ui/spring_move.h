// Moves an object's local position towards a target, fast at first and slowing down
// (each second closes the gap by a factor of e^strength), until it arrives: then it sits
// exactly on the target, disables itself and runs onFinished. Used to slide the pages of
// a scroll view's panel.
//
//   ep::SpringMove::Begin(scrollView->gameObject(), start + Vec3(-540, 0, 0), 8);
#pragma once

#include "platform/core/math.h"
#include "platform/ui/callback_list.h"

namespace ep {

class SpringMove : public Component {
 public:
  SpringMove();
  ~SpringMove() override;

  Vec3 target{0};
  float strength = 8;
  float arriveDistance = 0.05f;  // closer than this counts as there
  bool ignoreTimeScale = true;
  CallbackList onFinished;

  // Starts (or redirects) the spring move of `object`.
  static SpringMove& Begin(GameObject& object, Vec3 localTarget, float strength);

  // The UI step.
  void Advance(float realSeconds, float scaledSeconds);
};

}  // namespace ep
