// Character sounds of the rooms: a clip of the scene's sound bank on the action
// controller's effects source, one clip at a time, restarted from its beginning.
#pragma once

#include "character/in_game_sound_manager.h"

namespace echopet {

using BankClip = ep::AudioClip InGameSoundManager::*;

// Plays the clip when "Sound" is 1; otherwise nothing.
void PlayEffect(BankClip clip);
// The same, looping (the snoring).
void LoopEffect(BankClip clip);
// Plays the clip whatever the sound switch says (the dance loop, the flush).
void PlayEffectAlways(BankClip clip, bool loop);

}  // namespace echopet
