// The sounds made ahead for the rooms are exactly the ones the built rooms hold: a sound a
// room asks for that is not in the list would be made on the game thread in the frame the
// room is built; one in the list that no room holds would be made for nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "character/in_game_sound_manager.h"
#include "common/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "scenes/rooms/room_scenes.h"
#include "scenes/sounds/sound_bank.h"
#include "support/game_fixture.h"

namespace {

class RoomSounds : public eptest::GameTest {
 protected:
  // The names of the clips every object of the scene holds, active or not.
  std::set<std::string> HeldClips() {
    std::set<std::string> names;
    auto note = [&](const ep::AudioClip& clip) {
      if (clip) names.insert(clip.name());
    };
    for (const auto& object : engine->world().objects()) {
      for (const ep::AudioSource* source : object->GetComponents<ep::AudioSource>())
        note(source->clip());
      for (const echopet::InGameSoundManager* bank :
           object->GetComponents<echopet::InGameSoundManager>())
        for (const ep::AudioClip* clip :
             {&bank->snoring, &bank->fart, &bank->yippee, &bank->brush, &bank->tickling, &bank->loo,
              &bank->jump, &bank->flush, &bank->gym, &bank->slap, &bank->punch, &bank->dance,
              &bank->headhit, &bank->wakeUp, &bank->towel})
          note(*clip);
    }
    return names;
  }
};

TEST_F(RoomSounds, TheListHoldsEverySoundOfEveryRoomAndNoOther) {
  const std::vector<std::string> listed = echopet::RoomSoundNames();
  const std::set<std::string> list(listed.begin(), listed.end());
  EXPECT_EQ(list.size(), listed.size()) << "each once";
  for (const std::string& name : listed) EXPECT_TRUE(echopet::sounds::Find(name)) << name;

  namespace n = echopet::scene_names;
  std::set<std::string> heldByAny;
  for (const char* room : {n::kMainRoom, n::kBathRoom, n::kBedRoom, n::kGym, n::kPlayGround}) {
    Load(room);
    Step(2);  // the set-up has made the pet, its carousel button and the room's extras
    const std::set<std::string> held = HeldClips();
    EXPECT_FALSE(held.empty()) << room;
    for (const std::string& name : held)
      EXPECT_TRUE(list.contains(name)) << room << " holds \"" << name << "\", not made ahead";
    heldByAny.insert(held.begin(), held.end());
  }
  for (const std::string& name : listed)
    EXPECT_TRUE(heldByAny.contains(name)) << "\"" << name << "\" is made ahead for no room";
}

}  // namespace
