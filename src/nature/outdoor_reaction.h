// How a reaction of the outdoor pet starts and how a slap ends, shared by the nature
// scene's action controller and the pet's own touch reactions: both play on the pet's clip
// player and return to rest through their own delayed "RevertToIdle" and "RemoveSlap".
#pragma once

#include <functional>
#include <string>

#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace echopet {

// Plays `anim` on `clips` (when there are any) at `speed`. A slap sets `isPlayingSlap` and
// schedules `removeSlap` on `owner` after `length`, leaving a pending "RevertToIdle" as it
// is; anything else cancels both pending calls, clears the flag and schedules `revert`.
void StartOutdoorReaction(ep::Component& owner, ep::ClipPlayer* clips, const std::string& anim,
                          float length, float speed, bool& isPlayingSlap,
                          std::function<void()> revert, std::function<void()> removeSlap);

// Ends a slap: idle if a slap clip still plays, the flag cleared, the voice's loop off and
// the voice stopped.
void EndOutdoorSlap(ep::ClipPlayer* clips, ep::AudioSource* voice, bool& isPlayingSlap);

}  // namespace echopet
