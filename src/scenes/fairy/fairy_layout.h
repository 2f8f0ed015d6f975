// Where the fairy game's play field stands: the camera, the fairy's start spot, the three
// nests placed before any run, the exits below the nests, and the jump that carries the
// fairy from one nest to the one above (5.5 units up) with a margin over the nest's catch.
#pragma once

#include "platform/core/math.h"

namespace echopet::fairy_layout {

inline constexpr float kCameraSize = 9.6f;  // half the view height; the view is 10.8 wide
inline const ep::Vec3 kCameraHome{0, 0, -10};

inline constexpr float kNestSpacing = 5.5f;
inline constexpr float kFirstNestY = -5.5f;
inline constexpr float kSeatHeight = 0.5f;  // the fairy sits this far above a nest's origin
inline const ep::Vec3 kFairyStart{0, kFirstNestY + kSeatHeight, 0};

// A nest catches the fairy in a box above its rim.
inline const ep::Vec2 kCatchSize{2.0f, 0.8f};
inline const ep::Vec2 kCatchOffset{0, 0.4f};
// Every nest carries an exit below it, as wide as any swing: a fairy that misses the nest
// falls into it.
inline const ep::Vec2 kExitSize{24, 1};
inline constexpr float kExitBelow = 2;

inline constexpr float kFairyRadius = 0.4f;
inline constexpr float kFairyMass = 1;
// One push of this size, spread over a physics step, lifts the fairy about 7.2 units at
// the run's gravity scale of 1.3: clear above the next nest's catch box, so she falls
// into it.
inline constexpr float kJumpForce = 680;

}  // namespace echopet::fairy_layout
