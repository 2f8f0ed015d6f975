/*
 * Each entry point ends in PlayBankClip, which restarts one source with a clip picked from the
 * scene's bank by member pointer.
 */
#include "character/effect_sounds.h"

#include "character/animation_handler.h"
#include "common/sound_setting.h"

namespace echopet {

void PlayBankClip(ep::AudioSource* source, BankClip clip, std::optional<bool> loop) {
  InGameSoundManager* bank = InGameSoundManager::_instance.get();
  if (!source || !bank) return;
  source->Stop();
  source->SetClip(bank->*clip);
  // The flag outlasts the clip, so one-shot effects pass false to clear a loop left by the snoring
  // or the gym.
  if (loop) source->SetLoop(*loop);
  source->Play();
}

void PlayBankClipWhenOn(ep::AudioSource* source, BankClip clip, std::optional<bool> loop) {
  if (SoundOn()) PlayBankClip(source, clip, loop);
}

void PlayEffectAlways(BankClip clip, bool loop) {
  if (AnimationHandler* handler = AnimationHandler::_instance.get())
    PlayBankClip(handler->effectsSource(), clip, loop);
}

void PlayEffect(BankClip clip) {
  if (SoundOn()) PlayEffectAlways(clip, false);
}

void LoopEffect(BankClip clip) {
  if (SoundOn()) PlayEffectAlways(clip, true);
}

}  // namespace echopet
