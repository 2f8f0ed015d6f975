// Where the pet stands in the rooms that give it a home spot, and the toilet door's places:
// shut, and raised for the taller pets.
#pragma once

#include "platform/core/math.h"

namespace echopet {

inline const ep::Vec3 kBathRoomHome{1.72f, -4.31f, 1};
inline const ep::Vec3 kPlayGroundHome{0, -1.65f, 0};
inline const ep::Vec3 kGymHome{0, -2.1f, 0.5f};

inline constexpr float kClosedDoorX = 4.72f;
inline constexpr float kTallDoorY = 1.68f;
inline constexpr float kTallDoorScaleY = 1.28f;

}  // namespace echopet
