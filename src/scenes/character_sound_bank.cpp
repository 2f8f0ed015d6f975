#include "scenes/character_sound_bank.h"

#include "character/in_game_sound_manager.h"
#include "platform/core/objects.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet {

void BuildCharacterSoundBank() {
  auto& bank = ep::CreateObject("InGameSoundManager").AddComponent<InGameSoundManager>();
  struct Named {
    ep::AudioClip InGameSoundManager::*clip;
    const char* name;
  };
  const Named clips[] = {
      {&InGameSoundManager::snoring, "snoring"},   {&InGameSoundManager::fart, "fart"},
      {&InGameSoundManager::yippee, "yippee"},     {&InGameSoundManager::brush, "brush"},
      {&InGameSoundManager::tickling, "tickling"}, {&InGameSoundManager::loo, "loo"},
      {&InGameSoundManager::jump, "jump"},         {&InGameSoundManager::flush, "flush"},
      {&InGameSoundManager::gym, "gym"},           {&InGameSoundManager::slap, "slap"},
      {&InGameSoundManager::punch, "punch"},       {&InGameSoundManager::dance, "dance"},
      {&InGameSoundManager::headhit, "headhit"},   {&InGameSoundManager::wakeUp, "wakeUp"},
      {&InGameSoundManager::towel, "towel"},
  };
  for (const Named& c : clips) bank.*c.clip = sounds::Clip(c.name);
}

}  // namespace echopet
