// The sounds made ahead for the rooms and for the fairy game are exactly the ones their
// built scenes hold: a sound a scene asks for that is not in its list would be made on the
// game thread in the frame the scene is built; one in the list that no scene holds would
// be made for nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "character/in_game_sound_manager.h"
#include "common/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "scenes/fairy/fairy_game_scene.h"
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

TEST_F(RoomSounds, EachListHoldsEverySoundOfItsScenesAndNoOther) {
  namespace n = echopet::scene_names;
  struct Case {
    const char* what;
    std::vector<std::string> listed;
    std::vector<const char*> scenes;
  };
  const Case cases[] = {
      {"rooms",
       echopet::RoomSoundNames(),
       {n::kMainRoom, n::kBathRoom, n::kBedRoom, n::kGym, n::kPlayGround}},
      {"fairy game", echopet::FairySoundNames(), {n::kFairyGame}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> list(c.listed.begin(), c.listed.end());
    EXPECT_EQ(list.size(), c.listed.size()) << "each once";
    for (const std::string& name : c.listed) EXPECT_TRUE(echopet::sounds::Find(name)) << name;

    std::set<std::string> heldByAny;
    for (const char* scene : c.scenes) {
      Load(scene);
      Step(2);  // the set-up has made the pet, its carousel button and the room's extras
      const std::set<std::string> held = HeldClips();
      EXPECT_FALSE(held.empty()) << scene;
      for (const std::string& name : held)
        EXPECT_TRUE(list.contains(name)) << scene << " holds \"" << name << "\", not made ahead";
      heldByAny.insert(held.begin(), held.end());
    }
    for (const std::string& name : c.listed)
      EXPECT_TRUE(heldByAny.contains(name)) << "\"" << name << "\" is made ahead for nothing";
  }
}

}  // namespace
