// Small bathroom effects: PasteRemoval clears whatever enters its 2D trigger, WashStars
// spins the sparkles of a finished wash (and lives only briefly in the bedroom), and
// WaterMotion lets a water surface sink slowly to its floor level.
#pragma once

#include "platform/core/component.h"

namespace echopet {

class PasteRemoval : public ep::Component {
 public:
  void OnTriggerEnter2D(ep::Collider2D& other) override;
};

class WashStars : public ep::Component {
 public:
  static constexpr float kDegreesPerSecond = 200;
  static constexpr float kBedroomSeconds = 0.5f;

  void OnEnable() override;
  void OnUpdate() override;
  void DisableIt();
};

class WaterMotion : public ep::Component {
 public:
  static constexpr float kSinkSpeed = 0.03f;  // world units per second
  static constexpr float kFloorY = -0.25f;

  void OnUpdate() override;
};

}  // namespace echopet
