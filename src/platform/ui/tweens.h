// The tweens of the toolkit: local position, local scale, local rotation (Euler degrees,
// each angle moved on its own, so 0 -> 360 turns once) and alpha (of the object's widget,
// or of its panel). Begin moves an object from where it is now to a target over a time,
// adding the tween when the object has none:
//
//   ep::TweenPosition::Begin(treadmill, 1.0f, {0, y, z});
#pragma once

#include "platform/core/math.h"
#include "platform/ui/tween.h"

namespace ep {

class TweenPosition : public Tween {
 public:
  Vec3 from{0}, to{0};
  static TweenPosition& Begin(GameObject& object, float duration, Vec3 localPosition);

 protected:
  void Apply(float shaped) override;
};

class TweenScale : public Tween {
 public:
  Vec3 from{1}, to{1};
  static TweenScale& Begin(GameObject& object, float duration, Vec3 localScale);

 protected:
  void Apply(float shaped) override;
};

class TweenRotation : public Tween {
 public:
  Vec3 from{0}, to{0};  // Euler degrees
  static TweenRotation& Begin(GameObject& object, float duration, Vec3 localEulerDegrees);

 protected:
  void Apply(float shaped) override;
};

class TweenAlpha : public Tween {
 public:
  float from = 1, to = 1;
  static TweenAlpha& Begin(GameObject& object, float duration, float alpha);
  // The alpha the tween drives now (widget first, then panel); 1 when there is neither.
  float current() const;

 protected:
  void Apply(float shaped) override;
};

}  // namespace ep
