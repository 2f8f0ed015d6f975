// The fairy game's sounds: the background tune, the flapping of a jump and the win
// jingle at the end of a run. Everything stays silent when "Sound" was stored as 0.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/per_run.h"

namespace echopet {

class SoundManager : public ep::Component {
 public:
  static inline ep::PerRun<ep::Ref<SoundManager>> instance;

  ep::Ref<ep::AudioSource> bgMusic;
  ep::Ref<ep::AudioSource> birdFly;
  ep::Ref<ep::AudioSource> jump;  // wired, never played
  ep::Ref<ep::AudioSource> winState;
  bool isSoundOn = false;

  void OnCreate() override;

  void SetInitSoundSetting();
  void DeactiveAll();
  void PlayBackgroudMusic();
  void PlayLevelComplete();
  void PlayBirdFly();
  void PlayBirdLand();
};

}  // namespace echopet
