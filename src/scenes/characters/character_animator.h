// The characters' state-machine animator: layer 0 leaves the clip player's pose alone;
// a dance layer ("TalkDance") and a talking layer ("IdleTalk") play over whatever clip
// runs. Talking keys only the torso, head, mouth and arms, so the legs, tail and blinks
// of the clip below go on.
#pragma once

#include <memory>

#include "platform/anim/animator_controller.h"

namespace echopet::characters {

inline constexpr const char* kTalkDanceParameter = "TalkDance";
inline constexpr const char* kIdleTalkParameter = "IdleTalk";
inline constexpr int kDanceLayer = 1;
inline constexpr int kTalkLayer = 2;

std::shared_ptr<const ep::AnimatorController> CharacterAnimatorController();

}  // namespace echopet::characters
