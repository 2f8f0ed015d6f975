// Character sounds: a clip of the scene's sound bank, one clip at a time, restarted from
// its beginning; in the rooms on the action controller's effects source, outdoors on the
// pet's own voice.
#pragma once

#include <optional>

#include "character/in_game_sound_manager.h"
#include "platform/audio/audio_source.h"

namespace echopet {

using BankClip = ep::AudioClip InGameSoundManager::*;

// Plays the clip when "Sound" is 1; otherwise nothing.
void PlayEffect(BankClip clip);
// The same, looping (the snoring).
void LoopEffect(BankClip clip);
// Plays the clip whatever the sound switch says (the dance loop, the flush).
void PlayEffectAlways(BankClip clip, bool loop);

// Plays the bank's clip on `source` (stopped first), looping or once (or as the source's
// loop flag already says, for nullopt), whatever the sound switch says. Nothing without a
// source or a bank.
void PlayBankClip(ep::AudioSource* source, BankClip clip, std::optional<bool> loop);
// The same, only when "Sound" is 1.
void PlayBankClipWhenOn(ep::AudioSource* source, BankClip clip, std::optional<bool> loop);

}  // namespace echopet
