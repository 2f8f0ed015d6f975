#include "character/effect_sounds.h"

#include "character/animation_handler.h"
#include "common/sound_setting.h"

namespace echopet {

void PlayEffectAlways(BankClip clip, bool loop) {
  AnimationHandler* handler = AnimationHandler::_instance.get();
  InGameSoundManager* bank = InGameSoundManager::_instance.get();
  if (!handler || !bank) return;
  ep::AudioSource* source = handler->effectsSource();
  if (!source) return;
  source->Stop();
  source->SetClip(bank->*clip);
  source->SetLoop(loop);
  source->Play();
}

void PlayEffect(BankClip clip) {
  if (SoundOn()) PlayEffectAlways(clip, false);
}

void LoopEffect(BankClip clip) {
  if (SoundOn()) PlayEffectAlways(clip, true);
}

}  // namespace echopet
