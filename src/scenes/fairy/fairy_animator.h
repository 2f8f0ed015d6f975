// The fairy's animator: her wings flutter at rest, beat fast in the "BirdFlying" state of
// the "Base" layer, and droop when she crashes. Parameters "IsFly", "IsCrash", "IsEnd".
#pragma once

#include <memory>

#include "platform/anim/animator_controller.h"

namespace echopet::fairy_art {

inline constexpr const char* kLeftWing = "wingLeft";
inline constexpr const char* kRightWing = "wingRight";

std::shared_ptr<const ep::AnimatorController> FairyController();

}  // namespace echopet::fairy_art
