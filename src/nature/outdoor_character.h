// Where the pet stands in the nature scene, and how it comes on stage: placed under the
// character holder with every renderer and collider switched off, it appears a moment
// later in a puff ("poofV") and becomes touchable. The dinosaur's set-up and the nature
// carousel place a pet the same way.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace echopet {

inline constexpr ep::Vec3 kOutdoorPlace{-12.3f, 10, -15};  // local, under the holder
inline constexpr ep::Vec3 kOutdoorFacing{0, 180, 0};       // Euler degrees at rest
inline constexpr float kOutdoorScale = 5;
inline constexpr float kOutdoorRevealDelay = 0.35f;  // seconds from placing to showing

// Parents the pet to `holder` at its place and facing, scales it, switches off every
// renderer and collider of it and its children (inactive ones too) and schedules its
// appearance.
void PlaceOutdoorCharacter(ep::GameObject& character, ep::GameObject* holder);

// Put on a pet by PlaceOutdoorCharacter: switches back on what was on before, with a puff.
class OutdoorAppearance : public ep::Component {
 public:
  std::vector<ep::Ref<ep::Component>> switchedOff;  // renderers and colliders
  bool shown() const { return shown_; }

  // Shows the pet after kOutdoorRevealDelay seconds (again after each placing).
  void Schedule();
  void Reveal();

 private:
  bool shown_ = false;
};

}  // namespace echopet
