// The pet templates of the room scenes: "Dog", "Owl", "Turtle", "Cactus" (the cat) and
// "Cat" (the carousel's cat). Each is the asset kit's model with what the rooms need on
// it: touch reactions with their clips and bedroom poses, the switchable colliders, a
// body that stays put, the soap patches, a towel, the listen loop and its source.
#pragma once

#include <functional>

#include "platform/core/game_object.h"

namespace echopet {

using CharacterModelBuilder = std::function<void(ep::GameObject& root, int characterNo)>;

// The clip names the reactions look for on the model's clip player.
namespace clip_names {
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kHitStart = "Hitstart";
inline constexpr const char* kHit = "Hit";
inline constexpr const char* kTickle = "Tickling";
inline constexpr const char* kSlapLeft = "SlapL";
inline constexpr const char* kSlapRight = "SlapR";
inline constexpr const char* kFart = "Fart";
inline constexpr const char* kSuccess = "Success";
inline constexpr const char* kListen = "Listen";
inline constexpr const char* kTowel = "TowelDry";
}  // namespace clip_names

void RegisterRoomCharacters(CharacterModelBuilder buildModel);

}  // namespace echopet
