// A nest of the fairy game: static or swinging sideways along a local axis. It catches
// the fairy when the fairy falls into its trigger, seats it, asks the controller for the
// next nest on its first landing and, as a camera point, slides the camera up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace echopet {

enum class DisplacementDirection { X = 0, Z = 1 };

class Nest : public ep::Component {
 public:
  bool isCameraPoint = false;
  bool isNestGenerated = false;
  bool isStaticNest = false;
  DisplacementDirection direction = DisplacementDirection::X;
  float amountOfDisplacement = 2;
  bool isMovingRight = false;
  float speed = 1;  // radians per second of engine time

  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter2D(ep::Collider2D& other) override;

  float swingCentre() const { return initialXComponent; }

 private:
  ep::Sequence BirdAnimation(float time);

  float initialXComponent = 0;
  ep::Vec3 initialPosition{0, 0, 0};
};

}  // namespace echopet
