// The clips every character carries, by name, and the recipes that make them for a rig.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "scenes/characters/character_rig.h"

namespace echopet::characters {

namespace clips {
inline constexpr const char* kIdle = "Idle";    // looping: breathing, blinking, looking around
inline constexpr const char* kIdle2 = "Idle2";  // looping: happy tail wag (awake in bed)
inline constexpr const char* kSleep = "Sleep";  // looping: curled up, eyes shut, breathing
inline constexpr const char* kJump = "Jump";    // looping: in the air on the way up
inline constexpr const char* kFall = "Fall";    // looping: in the air on the way down
inline constexpr const char* kWalk = "Walk";    // looping
inline constexpr const char* kRun = "Run";      // looping
inline constexpr const char* kSuccess = "Success";
inline constexpr const char* kFart = "Fart";
inline constexpr const char* kHit = "Hit";            // knocked out, dizzy
inline constexpr const char* kHitStart = "Hitstart";  // a short bonk on the head
inline constexpr const char* kTickling = "Tickling";
inline constexpr const char* kSlapLeft = "SlapL";  // struck on its right: head thrown to its left
inline constexpr const char* kSlapRight = "SlapR";
inline constexpr const char* kTowel = "TowelDry";
inline constexpr const char* kListen = "Listen";  // looping: head tilted, an ear cocked
inline constexpr const char* kDance = "Dance";    // looping: four beats at 120 a minute
inline constexpr const char* kTalk1 = "Talk1";    // looping: mouth, head and a gesture
inline constexpr const char* kTalk2 = "Talk2";    // looping
}  // namespace clips

// Every clip name above, in the order the gallery shows them.
const std::vector<std::string>& CharacterClipNames();
// The talking clips (the animator's talking layer plays them in turn).
const std::vector<std::string>& TalkClipNames();

std::vector<ep::AnimationClip> BuildCharacterClips(const Rig& rig);

}  // namespace echopet::characters
