// A room scene coming up: which pet, where it stands, the room bar and the coins badge.
#include <gtest/gtest.h>

#include "common/characters.h"
#include "platform/core/objects.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/tweens.h"
#include "support/room_fixture.h"

using echopet::GameManager;
using echopet::ScrollButtonAction;
using ep::PrefsStore;

namespace {

class RoomSetup : public eptest::RoomTest {
 protected:
  // The button must be in the scene and carry a SpriteWidget, because both lookups are
  // dereferenced unchecked.
  std::string SpriteOf(const std::string& button) {
    return Find(button)->GetComponent<ep::SpriteWidget>()->spriteName;
  }
};

TEST_F(RoomSetup, FirstRunStoresTheCatAndCreatesCactus) {
  // The premise of the test: with a number already stored, the 3 checked below would not prove
  // that the set-up chose and saved it.
  ASSERT_FALSE(PrefsStore::HasKey("Character"));
  Enter("MainRoom");
  EXPECT_EQ(PrefsStore::GetInt("Character"), 3);
  EXPECT_EQ(ScrollButtonAction::characterNo, 3);
  ASSERT_TRUE(Find("Cactus"));
  EXPECT_EQ(Handler().myCharacter.get(), Find("Cactus"));
  EXPECT_EQ(Handler().myCharacterDetectActions.get(),
            Find("Cactus")->GetComponent<echopet::DetectActions>());
  // The pet made in the set-up started in the same frame: it found the manager on "UI Root".
  EXPECT_EQ(Actions().uiManager.get(), &Manager());
  // 256 is 1 << 8, so the pet's rays look at layer 8 alone, the layer the touch zones are on in
  // the character model tests.
  EXPECT_EQ(Actions().layerMask, 256u);
}

TEST_F(RoomSetup, EachStoredNumberMakesItsPet) {
  // The index is the stored number: 0 is Dog, 1 Owl, 2 Turtle and 3 Cactus, the object name under
  // which the cat appears.
  const char* templates[] = {"Dog", "Owl", "Turtle", "Cactus"};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    Enter("MainRoom", n);
    EXPECT_TRUE(Find(templates[n]));
    EXPECT_EQ(ScrollButtonAction::characterNo, n);
    // The fart and dance buttons are the cat's.
    EXPECT_EQ(Find("Fart") != nullptr, n == 3);
    EXPECT_EQ(Find("Dance") != nullptr, n == 3);
  }
}

TEST_F(RoomSetup, ADamagedCharacterNumberBringsTheCatWithOneLogLine) {
  // 4 is the first number past the last pet, -1 lies just below the first, and 1000 is far
  // outside.
  for (int stored : {4, -1, 1000}) {
    SCOPED_TRACE(stored);
    // Each pass must count only its own line; without this the second pass would find two.
    log.Clear();
    PrefsStore::SetInt("Character", stored);
    Enter("MainRoom");
    EXPECT_TRUE(Find("Cactus"));
    // The bad number is also overwritten in the store, so the next scene reads a valid one and has
    // nothing to report.
    EXPECT_EQ(PrefsStore::GetInt("Character"), 3);
    EXPECT_EQ(log.Count("is none of the pets"), 1);
  }
}

struct Placement {
  const char* scene;
  ep::Vec3 position;
  const char* button;
  const char* sprite;
};

class RoomPlacement : public RoomSetup, public testing::WithParamInterface<Placement> {};

TEST_P(RoomPlacement, ThePetStandsWhereTheRoomWantsItAndTheRoomButtonIsMarked) {
  const Placement& p = GetParam();
  // No pet number is given here, so the set-up falls back to number 3.
  Enter(p.scene);
  eptest::ExpectNear(Pet().transform().position(), p.position);
  EXPECT_EQ(SpriteOf(p.button), p.sprite);
  auto* button = Find(p.button)->GetComponent<ep::Button>();
  // The button holds a sprite for each state besides the one its widget shows, so the mark has to
  // be in these too if it is to last through a change of state.
  EXPECT_EQ(button->normalSprite, p.sprite);
  EXPECT_EQ(button->hoverSprite, p.sprite);
  EXPECT_EQ(button->disabledSprite, p.sprite);
  EXPECT_NE(button->pressedSprite, p.sprite) << "the pressed look is left alone";
  // Only the current room is marked.
  for (const char* other : {"MainRoom", "BathRoom", "BedRoom", "Gym", "PlayRoom"})
    if (std::string(other) != p.button) {
      // Looking for "red" works for the buttons that are not current. The main room's own marked
      // sprite, "mainroom-icon", has no "red" in it, which is why the current button is compared
      // by its full name above.
      EXPECT_EQ(SpriteOf(other).find("red"), std::string::npos) << other;
    }
}

// The button is named apart from the scene because PlayGround is marked on the button called
// PlayRoom. The BedRoom row takes pose 3 because the pet is the default one, number 3.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomPlacement,
    testing::Values(Placement{"MainRoom", {0, 0, 0}, "MainRoom", "mainroom-icon"},
                    Placement{"BathRoom", {1.72f, -4.31f, 1}, "BathRoom", "bathroom-red-btn"},
                    Placement{"BedRoom", echopet::kSleepingPoses[3].position, "BedRoom",
                              "bedroom-red-btn"},
                    Placement{"PlayGround", {0, -1.65f, 0}, "PlayRoom", "playground-red-btn"},
                    Placement{"Gym", {0, -2.1f, 0.5f}, "Gym", "gym-red-btn"}),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.scene; });

TEST_F(RoomSetup, TheHomePositionsAreHandedToTheController) {
  Enter("BathRoom");
  eptest::ExpectNear(Handler().characterGeneralPosInBathRoom, {1.72f, -4.31f, 1});
  Enter("PlayGround");
  eptest::ExpectNear(Handler().characterPosInPlayground, {0, -1.65f, 0});
}

TEST_F(RoomSetup, TheBedroomPetSleepsInItsPoseWithTheLightSwitchShown) {
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    Enter("BedRoom", n);
    EXPECT_TRUE(Plays("Sleep"));
    eptest::ExpectNear(Pet().transform().position(), echopet::kSleepingPoses[n].position);
    const ep::Quat want = ep::QuatFromEuler(echopet::kSleepingPoses[n].eulerDegrees);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9999 allows a difference of
    // about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(Pet().transform().rotation(), want)), 0.9999f);
    EXPECT_TRUE(Find("LightOnOff"));
    EXPECT_TRUE(Handler().suspendActions);
    // This holds for number 3 as well, whose Dance button does appear in the main room.
    EXPECT_FALSE(Find("Dance"));
  }
}

TEST_F(RoomSetup, TheBedroomWithSoundOffStartsNoAmbienceAndNoSnoring) {
  PrefsStore::SetInt("Sound", 0);
  Enter("BedRoom");
  // A full second goes well past the half second at which snoring starts when sound is on, so the
  // silence is not just an early look.
  StepSeconds(1);
  EXPECT_TRUE(Plays("Sleep"));
  EXPECT_FALSE(Effects().isPlaying());
  EXPECT_FALSE(ep::Camera::main()->gameObject().GetComponent<ep::AudioSource>()->isPlaying());
}

TEST_F(RoomSetup, TheBedroomWithSoundOnSnoresHalfASecondIn) {
  PrefsStore::SetInt("Sound", 1);
  Enter("BedRoom");
  EXPECT_TRUE(ep::Camera::main()->gameObject().GetComponent<ep::AudioSource>()->isPlaying())
      << "the night ambience";
  // The two steps lie on either side of the half second: 0.4 s is still silent, and 0.6 s in all
  // is past the start.
  StepSeconds(0.4f);
  EXPECT_FALSE(Effects().isPlaying());
  StepSeconds(0.2f);
  EXPECT_EQ(EffectPlaying(), "snoring");
  EXPECT_TRUE(Effects().loop());
}

class DoorTable : public RoomSetup, public testing::WithParamInterface<int> {};

TEST_P(DoorTable, TheTallerPetsGetTheTallerToiletDoor) {
  const int n = GetParam();
  // Load is used instead of Enter so that the door can be measured before the set-up touches it.
  // The pet's number is stored next, and the Step after that is what lets the set-up run.
  Load("BathRoom");
  ep::GameObject* door = ep::Engine::Get().world().FindIncludingInactive("door");
  ASSERT_TRUE(door);
  const ep::Vec3 before = door->transform().position();
  const ep::Vec3 scaleBefore = door->transform().localScale();
  PrefsStore::SetInt("Character", n);
  Step();
  const ep::Vec3 after = door->transform().position();
  const ep::Vec3 scale = door->transform().localScale();
  if (n == 3) {
    EXPECT_EQ(after, before);
    EXPECT_EQ(scale, scaleBefore);
  } else {
    // Only y changes, in position and in scale. Exact equality is meant: x and z must be carried
    // over untouched.
    EXPECT_EQ(after, ep::Vec3(before.x, 1.68f, before.z));
    EXPECT_EQ(scale, ep::Vec3(scaleBefore.x, 1.28f, scaleBefore.z));
  }
  // The door's motion keeps its own home position, which has to be taken after the set-up has
  // placed the door, not before.
  EXPECT_EQ(door->GetComponent<echopet::ObjectMotion>()->myOriginalPos, after);
}

INSTANTIATE_TEST_SUITE_P(Rooms, DoorTable, testing::Values(0, 1, 2, 3));

TEST_F(RoomSetup, CoinsWonInTheFairyGameFlyOnceToTheFreeCoinsButton) {
  GameManager::coinsGenerated = 7;
  Enter("MainRoom");
  ep::GameObject* badge = Find("coinsGeneratedViaMiniGames");
  ASSERT_TRUE(badge);
  // The count is static and outlives the scene, so it must be zeroed once shown or the next room
  // would show the same 7 again.
  EXPECT_EQ(GameManager::coinsGenerated, 0);
  EXPECT_EQ(badge->GetComponentInChildren<ep::LabelWidget>()->text, "7");
  auto* tween = badge->GetComponent<ep::TweenPosition>();
  EXPECT_EQ(tween->from, Find("MiniGames")->transform().localPosition());
  EXPECT_EQ(tween->to, Find("GetCoins")->transform().localPosition());
  StepSeconds(tween->duration + 0.1f);
  // Inactive objects are searched too, so a badge that was merely hidden would fail here.
  EXPECT_FALSE(ep::Engine::Get().world().FindIncludingInactive("coinsGeneratedViaMiniGames"))
      << "the badge is gone once it has arrived";
  // The next room shows nothing.
  Enter("BathRoom");
  EXPECT_FALSE(Find("coinsGeneratedViaMiniGames"));
}

TEST_F(RoomSetup, NoCoinsWonShowsNoBadge) {
  Enter("MainRoom");
  EXPECT_FALSE(Find("coinsGeneratedViaMiniGames"));
  // The badge is still part of the scene, only inactive, which is why Find does not see it.
  EXPECT_TRUE(ep::Engine::Get().world().FindIncludingInactive("coinsGeneratedViaMiniGames"));
}

TEST_F(RoomSetup, BoughtRoomsLoseTheirPadlocksAndAStoredZeroCountsAsBought) {
  // The stored key is what counts, not its value: Gym has a key holding 0 and is open, while the
  // playground has no key and keeps its padlock.
  PrefsStore::SetInt("Gym", 0);
  Enter("MainRoom");
  EXPECT_FALSE(Find("gymLock"));
  EXPECT_TRUE(Find("playgroundLock"));
  ASSERT_TRUE(Click("Gym"));
  EXPECT_FALSE(Find("popUpPanel")) << "no offer for a bought room";
  Step(10);
  EXPECT_EQ(ep::scenes::ActiveName(), "Gym");
}

TEST_F(RoomSetup, TheRoomSetUpClearsTheFlagsOfTheSceneBefore) {
  // These are static flags that a scene change does not reset by itself. All four start as true,
  // so each false below must come from the set-up.
  echopet::ExtraInteractions::stopSoundRecordingDueToFlush = true;
  echopet::InitializePlugins::isRecording = true;
  echopet::LoaderPanel::asyncLoad = true;
  echopet::TvAlphabets::tvOn = true;
  Enter("MainRoom");
  EXPECT_FALSE(echopet::ExtraInteractions::stopSoundRecordingDueToFlush);
  EXPECT_FALSE(echopet::InitializePlugins::isRecording);
  EXPECT_FALSE(echopet::LoaderPanel::asyncLoad);
  EXPECT_FALSE(echopet::TvAlphabets::tvOn);
}

}  // namespace
