// The bedroom light switch with the bed's tint, and the sound switch of the rooms.
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/ui/button.h"
#include "support/room_fixture.h"

using ep::PrefsStore;

namespace {

// Clicks the bedroom's real light and sound buttons, then reads what the room shows and plays: the
// light's intensity, the pet's animation, the sprites, the bed's tint and two audio sources. The
// effects source carries the snoring, the camera's source the ambience. Light and sleep are tied
// together: the room starts dark with the pet asleep, and waking it starts a three second wait
// before it sleeps again. The tests step to either side of that moment.
class Bedroom : public eptest::RoomTest {
 protected:
  // The setting is stored before the room is entered, so the room starts with it. Times in the
  // tests count from the end of the settling second.
  void EnterBedroom(int sound) {
    PrefsStore::SetInt("Sound", sound);
    Enter("BedRoom");
    StepSeconds(1);
  }
  ep::Button& LightButton() { return *Find("LightOnOff")->GetComponent<ep::Button>(); }
  ep::AudioSource& Ambience() {
    return *ep::Camera::main()->gameObject().GetComponent<ep::AudioSource>();
  }
  // Checks the whole look of one light state. While pressed, the button shows the sprite of the
  // opposite state, and hovering or being disabled changes nothing. In the dark both parts of the
  // bed turn grey with alpha kept at 1, so they darken without fading.
  void ExpectLightLook(bool on) {
    const std::string normal = on ? "light-on" : "light-off";
    const std::string pressed = on ? "light-off" : "light-on";
    EXPECT_EQ(LightButton().normalSprite, normal);
    EXPECT_EQ(LightButton().hoverSprite, normal);
    EXPECT_EQ(LightButton().disabledSprite, normal);
    EXPECT_EQ(LightButton().pressedSprite, pressed);
    EXPECT_EQ(Manager().lightSprite->spriteName, normal);
    const ep::Color tint =
        on ? ep::Color{1, 1, 1, 1} : ep::Color{0.4392157f, 0.4392157f, 0.4392157f, 1};
    EXPECT_EQ(Manager().bedBack->color, tint);
    EXPECT_EQ(Manager().bedfront->color, tint);
  }
};

TEST_F(Bedroom, TheRoomComesUpDarkWithThePetAsleep) {
  EnterBedroom(1);
  EXPECT_EQ(RoomLight().intensity, 0);
  EXPECT_TRUE(Plays("Sleep"));
  ExpectLightLook(false);
  EXPECT_TRUE(Handler().sleepParticles->isPlaying());
}

TEST_F(Bedroom, SwitchingTheLightOnWakesThePetAndThreeSecondsLaterItSleepsInTheDarkAgain) {
  EnterBedroom(1);
  ASSERT_TRUE(Click("LightOnOff"));
  EXPECT_EQ(RoomLight().intensity, 0.5f);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_FALSE(Effects().isPlaying()) << "the snoring stops";
  // The particles' whole object is switched off, not just the emission.
  EXPECT_FALSE(Handler().sleepParticles->gameObject().activeSelf());
  ExpectLightLook(true);
  EXPECT_TRUE(log.Contains("bedback color = one"));
  // 2.9 s and then 0.2 s more put the two checks on either side of the three second mark.
  StepSeconds(2.9f);
  EXPECT_EQ(RoomLight().intensity, 0.5f);
  StepSeconds(0.2f);
  EXPECT_EQ(RoomLight().intensity, 0);
  EXPECT_TRUE(Plays("Sleep"));
  ExpectLightLook(false);
  EXPECT_EQ(EffectPlaying(), "snoring");
}

TEST_F(Bedroom, SwitchingTheLightOffPutsThePetToSleepAtOnce) {
  EnterBedroom(1);
  ASSERT_TRUE(Click("LightOnOff"));  // on: awake
  // Well inside the three seconds, so the sleep checked below comes from the second click and not
  // from the timer.
  StepSeconds(1);
  ASSERT_TRUE(Click("LightOnOff"));  // off
  EXPECT_EQ(RoomLight().intensity, 0);
  EXPECT_TRUE(Plays("Sleep"));
  EXPECT_EQ(EffectPlaying(), "snoring");
  EXPECT_TRUE(Effects().loop());
  ExpectLightLook(false);
}

TEST_F(Bedroom, SwitchingTheLightOnRestartsTheThreeSecondsEvenWhenThePetIsAwake) {
  EnterBedroom(0);
  TapZone("Bip01 Head");  // awake, asleep again at 3 s
  StepSeconds(2);
  ASSERT_TRUE(Click("LightOnOff"));
  // This is 3.5 s after the head tap, whose own sleep was due at 3 s. The click at 2 s moved it to
  // 5 s, and the next wait ends just past that, at 5.1 s.
  StepSeconds(1.5f);
  EXPECT_TRUE(Plays("Idle")) << "the head tap's sleep was cancelled";
  StepSeconds(1.6f);
  EXPECT_TRUE(Plays("Sleep"));
  EXPECT_FALSE(Effects().isPlaying()) << "no snoring with the sound off";
}

TEST_F(Bedroom, TurningTheSoundOffSilencesTheSnoringAndTheAmbience) {
  EnterBedroom(1);
  ASSERT_TRUE(Ambience().isPlaying());
  ASSERT_TRUE(Click("Sound"));
  EXPECT_EQ(PrefsStore::GetInt("Sound"), 0);
  // Silence is checked as volume 0; whether the sources go on running is left open.
  EXPECT_EQ(Effects().volume(), 0);
  EXPECT_EQ(Ambience().volume(), 0);
  EXPECT_EQ(Manager().soundSprite->spriteName, "mute-btn");
  EXPECT_TRUE(log.Contains("function called"));
}

TEST_F(Bedroom, TurningTheSoundOnStartsTheSnoringAndTheAmbience) {
  EnterBedroom(0);
  // Entered with the sound off, neither source plays at all, so the switch has to start them as
  // well as raise their volume.
  ASSERT_FALSE(Effects().isPlaying());
  ASSERT_FALSE(Ambience().isPlaying());
  ASSERT_TRUE(Click("Sound"));
  EXPECT_EQ(PrefsStore::GetInt("Sound"), 1);
  EXPECT_EQ(EffectPlaying(), "snoring");
  EXPECT_TRUE(Ambience().isPlaying());
  EXPECT_EQ(Ambience().volume(), 1);
  EXPECT_EQ(Effects().volume(), 1);
  auto& sound = *Find("Sound")->GetComponent<ep::Button>();
  EXPECT_EQ(sound.normalSprite, "volume-btn");
  EXPECT_EQ(sound.pressedSprite, "mute-btn");
  EXPECT_EQ(Manager().soundSprite->spriteName, "volume-btn");
}

TEST_F(Bedroom, TurningTheSoundOnWithThePetAwakeStartsNoSnoring) {
  EnterBedroom(0);
  // Wakes the pet; the click follows at once, before the timer can put it back to sleep. The
  // ambience must start either way, as it does not depend on the pet.
  TapZone("Bip01 Head");
  ASSERT_TRUE(Click("Sound"));
  EXPECT_FALSE(Effects().isPlaying());
  EXPECT_TRUE(Ambience().isPlaying());
}

// Has no SetUp of its own, because each test must store the sound setting before it enters the
// room.
class RoomSound : public eptest::RoomTest {};

TEST_F(RoomSound, TheButtonShowsTheStoredSwitchFromTheStart) {
  for (int sound : {0, 1}) {
    PrefsStore::SetInt("Sound", sound);
    Enter("MainRoom");
    EXPECT_EQ(Manager().soundSprite->spriteName, sound ? "volume-btn" : "mute-btn");
  }
}

TEST_F(RoomSound, TheMainRoomSwitchAlsoSilencesTheTv) {
  PrefsStore::SetInt("Sound", 1);
  Enter("MainRoom");
  auto* tv = ep::FindComponentOfType<echopet::TvAlphabets>();
  ASSERT_TRUE(tv);
  ep::AudioSource& song = *tv->myMesh->gameObject().GetComponent<ep::AudioSource>();
  // The TV has not been tapped, so its volume has to follow the switch even when no letters are
  // running. The second click checks the way back to full volume.
  ASSERT_TRUE(Click("Sound"));
  EXPECT_EQ(song.volume(), 0);
  EXPECT_EQ(Effects().volume(), 0);
  ASSERT_TRUE(Click("Sound"));
  EXPECT_EQ(song.volume(), 1);
  EXPECT_EQ(Effects().volume(), 1);
}

}  // namespace
