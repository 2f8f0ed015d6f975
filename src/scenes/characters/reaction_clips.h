// The reaction clips a pet template hands to its touch reactions: handles of their own on
// the model's clips (for a name and a length), and the `MyAnimations` set of them.
#pragma once

#include <string>

#include "character/my_animations.h"
#include "platform/anim/clip_player.h"
#include "scenes/characters/character_model.h"

namespace echopet::characters {

// A handle on the named clip of the player; null when there is no such clip.
ep::ClipHandle CopyOfClip(const ep::ClipPlayer* clips, const std::string& name);

// Adds a MyAnimations with the model's idle, tickle, short and full hit, both slaps and fart.
MyAnimations& AddMyAnimations(ep::GameObject& root, const CharacterModel& model);

}  // namespace echopet::characters
