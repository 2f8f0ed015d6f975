// The sound bank of a scene with the pet: one clip per character sound. It becomes the
// scene's bank in its first-enabled step.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"

namespace echopet {

class InGameSoundManager : public ep::Component {
 public:
  ep::AudioClip snoring;
  ep::AudioClip fart;
  ep::AudioClip yippee;
  ep::AudioClip brush;
  ep::AudioClip tickling;
  ep::AudioClip loo;
  ep::AudioClip jump;
  ep::AudioClip flush;
  ep::AudioClip gym;
  ep::AudioClip slap;
  ep::AudioClip punch;
  ep::AudioClip dance;
  ep::AudioClip headhit;
  ep::AudioClip wakeUp;
  ep::AudioClip towel;

  static inline ep::PerRun<ep::Ref<InGameSoundManager>> _instance;

  void OnStart() override { _instance = this; }
};

}  // namespace echopet
