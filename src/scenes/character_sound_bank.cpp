/*
 * Fills the scene's character sound bank from a single table that pairs a field of
 * InGameSoundManager with a clip name. Both public functions walk that table, so the names
 * reported and the clips loaded cannot drift apart.
 */
#include "scenes/character_sound_bank.h"

#include <span>

#include "character/in_game_sound_manager.h"
#include "platform/core/objects.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet {
namespace {

// A pointer to member, not to a clip: it names a field and needs a bank object to reach it.
struct Named {
  ep::AudioClip InGameSoundManager::*clip;
  const char* name;
};

// The array is static because the returned span does not own it.
std::span<const Named> BankClips() {
  static const Named clips[] = {
      {&InGameSoundManager::snoring, "snoring"},   {&InGameSoundManager::fart, "fart"},
      {&InGameSoundManager::yippee, "yippee"},     {&InGameSoundManager::brush, "brush"},
      {&InGameSoundManager::tickling, "tickling"}, {&InGameSoundManager::loo, "loo"},
      {&InGameSoundManager::jump, "jump"},         {&InGameSoundManager::flush, "flush"},
      {&InGameSoundManager::gym, "gym"},           {&InGameSoundManager::slap, "slap"},
      {&InGameSoundManager::punch, "punch"},       {&InGameSoundManager::dance, "dance"},
      {&InGameSoundManager::headhit, "headhit"},   {&InGameSoundManager::wakeUp, "wakeUp"},
      {&InGameSoundManager::towel, "towel"},
  };
  return clips;
}

}  // namespace

void BuildCharacterSoundBank() {
  auto& bank = ep::CreateObject("InGameSoundManager").AddComponent<InGameSoundManager>();
  // `bank.*c.clip` picks the field the row points at; a field without a row is not set here.
  for (const Named& c : BankClips()) bank.*c.clip = sounds::Clip(c.name);
}

std::vector<std::string> CharacterSoundNames() {
  std::vector<std::string> names;
  for (const Named& c : BankClips()) names.emplace_back(c.name);
  return names;
}

}  // namespace echopet
