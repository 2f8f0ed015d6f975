// Which clip of the scene's character sound bank a source is playing, by its bank name.
#pragma once

#include <string>

#include "character/in_game_sound_manager.h"
#include "platform/audio/audio_source.h"

namespace eptest {

// "" while the source is silent, "other" for a clip outside the names below.
inline std::string BankClipPlaying(const ep::AudioSource& source) {
  auto* bank = echopet::InGameSoundManager::_instance.get();
  if (!source.isPlaying() || !bank) return "";
  const ep::AudioClip& c = source.clip();
  struct Named {
    const ep::AudioClip* clip;
    const char* name;
  };
  for (Named n : {Named{&bank->punch, "punch"},
                  {&bank->tickling, "tickling"},
                  {&bank->slap, "slap"},
                  {&bank->headhit, "headhit"},
                  {&bank->snoring, "snoring"},
                  {&bank->dance, "dance"},
                  {&bank->fart, "fart"},
                  {&bank->yippee, "yippee"}})
    if (c == *n.clip) return n.name;
  return "other";
}

}  // namespace eptest
