// The tappable extras on the real rooms: drawers with their toys, bounces, the flush that
// the voice loop ignores, the bedroom's wake-up clock, and the panels that still them.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/microphone_service.h"
#include "platform/audio/sound_file.h"
#include "platform/physics/collider.h"
#include "platform/ui/tweens.h"
#include "support/room_fixture.h"
#include "support/temp_dir.h"

using echopet::ExtraInteractions;
using ep::PrefsStore;

namespace {

// Enters a room with a chosen sound setting and pet, then taps its objects through the camera.
// Results are read from the objects, their audio sources and the captured log.
class Extras : public eptest::RoomTest {
 protected:
  void EnterWithSound(const std::string& scene, int sound, int characterNo = 3) {
    // The preference is stored first, so the room is entered with the setting already in place.
    PrefsStore::SetInt("Sound", sound);
    Enter(scene, characterNo);
  }
  ep::GameObject& Object(const std::string& name) {
    ep::GameObject* o = Find(name);
    EXPECT_TRUE(o) << "no " << name;
    return *o;
  }
  ExtraInteractions& Extra(const std::string& name) {
    return *Object(name).GetComponent<ExtraInteractions>();
  }
  // Taps the object where a player would: on screen over its collider.
  void TapObject(const std::string& name) {
    const ep::Collider& c = *Object(name).GetComponent<ep::Collider>();
    // Aims at the collider's centre and not at the object's position, which need not lie inside
    // the collider.
    const ep::Vec3 s = ep::Camera::main()->WorldToScreenPoint(c.worldCenter());
    Tap({s.x, s.y});
  }
  // A toy put away in a shut drawer counts as not shown, although the drawer still holds a
  // reference to it.
  bool Shown(const std::string& name) { return Find(name) != nullptr; }
  // A missing object or one without an audio source counts as silent, so a false result does not
  // prove that the object is there.
  bool SoundPlaying(const std::string& name) {
    ep::GameObject* o = Find(name);
    auto* source = o ? o->GetComponent<ep::AudioSource>() : nullptr;
    return source && source->isPlaying();
  }
};

TEST_F(Extras, TheDrawerOpensOnItsToyWithSparklesAndShutsWithoutThem) {
  EnterWithSound("MainRoom", 1);
  ep::GameObject& drawer = Object("Cupboard Drawer");
  const float shut = drawer.transform().localPosition().y;
  const ep::Vec3 front = drawer.transform().position();
  auto& sparkles = *Extra("Cupboard Drawer").myParticles.get();
  // Reached through the drawer's own reference, because the hidden toy cannot be found by name.
  EXPECT_FALSE(Extra("Cupboard Drawer").myToy->activeSelf());

  TapObject("Cupboard Drawer");
  EXPECT_TRUE(log.Contains(" sound"));
  EXPECT_TRUE(log.Contains("here"));
  // The drawer slides 0.12 along its own y axis, which in the room brings it towards smaller z.
  EXPECT_NEAR(drawer.transform().localPosition().y, shut - 0.12f, 1e-5f);
  EXPECT_LT(drawer.transform().position().z, front.z - 0.1f) << "it comes out towards the player";
  EXPECT_TRUE(Shown("Teddy"));
  EXPECT_TRUE(SoundPlaying("Teddy"));
  EXPECT_TRUE(SoundPlaying("Cupboard Drawer"));
  EXPECT_TRUE(sparkles.isPlaying());
  // The sparkles must have stopped emitting by themselves before the second tap, or the check
  // after shutting could not tell old glints from new ones.
  StepSeconds(1.5f);
  EXPECT_FALSE(sparkles.isEmitting()) << "one shower of glints";

  TapObject("Cupboard Drawer");
  EXPECT_NEAR(drawer.transform().localPosition().y, shut, 1e-5f);
  EXPECT_FALSE(Shown("Teddy"));
  Step();
  EXPECT_FALSE(sparkles.isEmitting()) << "no glints on shutting";
  // Both taps write this line, the opening one and the shutting one, so it counts presses accepted
  // and not drawers opened.
  EXPECT_EQ(log.Count("here"), 2);
}

TEST_F(Extras, WithTheSoundOffTheDrawerStillOpensInSilence) {
  EnterWithSound("BedRoom", 0);
  TapObject("Nightstand Drawer");
  EXPECT_TRUE(Shown("Toy Bunny"));
  // The setting silences the toy as well as the drawer, while the toy still comes out.
  EXPECT_FALSE(SoundPlaying("Toy Bunny"));
  EXPECT_FALSE(SoundPlaying("Nightstand Drawer"));
}

TEST_F(Extras, TapsAreIgnoredUnderTheCoinsPanelTheLoadingPanelAndAPopup) {
  enum class Panel { Coins, Loading, Popup };
  for (Panel panel : {Panel::Coins, Panel::Loading, Panel::Popup}) {
    SCOPED_TRACE(static_cast<int>(panel));
    // The room is entered afresh for each panel, so each one is tried alone.
    EnterWithSound("MainRoom", 1);
    switch (panel) {
      // The coins panel is opened through its button; the other two are raised through the
      // manager.
      case Panel::Coins:
        ASSERT_TRUE(Click("GetCoins"));
        break;
      case Panel::Loading:
        Manager().loaderPanel->SetActive(true);
        break;
      case Panel::Popup:
        Manager().ActivatePopup("Recording not supported on this device!", false);
        break;
    }
    Step();
    const float y = Object("Cupboard Drawer").transform().localPosition().y;
    // Straight to the drawer, as if the panel let the press through.
    Extra("Cupboard Drawer").OnPointerPress();
    Extra("Ball").OnPointerPress();
    EXPECT_EQ(Object("Cupboard Drawer").transform().localPosition().y, y);
    // Besides the position, the drawer's own state must be unchanged, or the next accepted tap
    // would shut a drawer that never opened.
    EXPECT_FALSE(Extra("Cupboard Drawer").cupboardOut());
    EXPECT_FALSE(SoundPlaying("Ball"));
    EXPECT_FALSE(Extra("Ball").myTween->enabled());
    EXPECT_FALSE(log.Contains(" sound"));
  }
}

TEST_F(Extras, TheBallBouncesOnceAndIsBackAtRestWhenTheBounceEnds) {
  EnterWithSound("MainRoom", 1);
  ep::GameObject& ball = Object("Ball");
  const ep::Vec3 rest = ball.transform().localPosition();
  TapObject("Ball");
  EXPECT_TRUE(SoundPlaying("Ball"));
  StepSeconds(0.3f);
  EXPECT_GT(ball.transform().localPosition().y, rest.y + 0.3f);
  // A tap during the bounce neither restarts it nor stretches it.
  Extra("Ball").OnPointerPress();
  // This is 2.05 s after the first tap but only 1.75 s after the second. The bounce keeps the
  // first tap's timing, and its tween switches itself off at the end.
  StepSeconds(1.75f);
  EXPECT_FALSE(Extra("Ball").myTween->enabled());
  eptest::ExpectNear(ball.transform().localPosition(), rest);
}

TEST_F(Extras, TheFlushWithSoundOnHoldsTheVoiceLoopForTwoSecondsAndWithSoundOffDoesNothing) {
  for (int sound : {1, 0}) {
    SCOPED_TRACE("Sound " + std::to_string(sound));
    EnterWithSound("BathRoom", sound);
    // Drops what entering the room logged, so the search for "false" below sees only what follows
    // the tap.
    log.Clear();
    TapObject("Flush");
    EXPECT_EQ(SoundPlaying("Flush"), sound == 1);
    EXPECT_EQ(*ExtraInteractions::stopSoundRecordingDueToFlush, sound == 1);
    // The hold is checked at 1.9 s and again at 2.1 s, on either side of its two seconds.
    StepSeconds(1.9f);
    EXPECT_EQ(*ExtraInteractions::stopSoundRecordingDueToFlush, sound == 1);
    StepSeconds(0.2f);
    EXPECT_FALSE(ExtraInteractions::stopSoundRecordingDueToFlush);
    // The line is written when a hold ends, so with the sound off, where none began, it must be
    // missing.
    EXPECT_EQ(log.Contains("false"), sound == 1);
  }
}

TEST_F(Extras, SpeechDuringTheFlushIsNotRepeatedButWithoutTheFlushItIs) {
  // Half a second of loud tone, heard 1.2 s after the tap: after the touch's own pause,
  // inside the flush's 2 s.
  constexpr int kRate = 44100;
  std::vector<float> samples(static_cast<size_t>(3.0f * kRate), 0.0f);
  // The file is three seconds long and silent except for a 220 Hz tone from 1.2 s to 1.7 s.
  for (size_t i = static_cast<size_t>(1.2f * kRate); i < static_cast<size_t>(1.7f * kRate); ++i)
    samples[i] = 0.6f * std::sin(2 * 3.14159265f * 220 * static_cast<float>(i) / kRate);
  eptest::TempDir dir;
  const std::string path = dir.File("speech.wav");
  std::string error;
  {
    // The writer lives only inside this block, so it is gone before the microphone opens the file.
    auto w = ep::WavWriter::Create(path, kRate, 1, error);
    ASSERT_TRUE(w) << error;
    w->Write(samples);
  }
  for (bool flushSounds : {true, false}) {
    SCOPED_TRACE(flushSounds ? "the flush heard" : "sound off: a silent flush");
    EnterWithSound("BathRoom", flushSounds ? 1 : 0);
    StepSeconds(1);  // listening
    // The file starts just before the tap, so times in it are close to times since the flush
    // began.
    ASSERT_TRUE(ep::MicrophoneService::Get().HearFile(path, error)) << error;
    TapObject("Flush");
    bool replayed = false;
    // Waits up to six seconds and stops at the first replay.
    for (int i = 0; i < 6 * 60 && !replayed; ++i) {
      Step();
      replayed = Handler().audioPlayingSource->isPlaying();
    }
    // The silent flush is the control: the same file is repeated there, so the missing replay in
    // the other round comes from the flush and not from a tone too weak to hear.
    EXPECT_EQ(replayed, !flushSounds);
  }
}

TEST_F(Extras, TheWakeUpClockWakesASleepingPetLightsTheRoomGoesAndLeavesAStar) {
  EnterWithSound("BedRoom", 1);
  // The pet needs a moment in the room before it is asleep.
  StepSeconds(1);
  ASSERT_TRUE(Plays("Sleep"));
  TapObject("Alarm Clock");
  EXPECT_TRUE(Plays("Idle"));
  eptest::ExpectNear(Pet().transform().position(), Actions().myPosAwakeInBed);
  EXPECT_FALSE(Handler().sleepParticles->gameObject().activeSelf());
  EXPECT_NE(EffectPlaying(), "snoring");
  EXPECT_EQ(RoomLight().intensity, 0.5f);
  EXPECT_EQ(Manager().lightSprite->spriteName, "light-on");
  // The clock is still there in the frame of the tap and gone after the next Step.
  Step();
  EXPECT_FALSE(Shown("Alarm Clock")) << "it works once";
  EXPECT_TRUE(Shown("Wake Star"));
  EXPECT_TRUE(SoundPlaying("Wake Star"));
  // Asleep again 3 s later, as after every wake-up.
  StepSeconds(3.1f);
  EXPECT_TRUE(Plays("Sleep"));
}

TEST_F(Extras, TheDogWakesToItsOwnIdle) {
  EnterWithSound("BedRoom", 0, 0);
  StepSeconds(1);
  TapObject("Alarm Clock");
  // Character 0 has another idle animation than the pet in the test above, so waking has to choose
  // by character.
  EXPECT_TRUE(Plays("Idle2"));
  EXPECT_FALSE(SoundPlaying("Wake Star")) << "the sound is off";
}

TEST_F(Extras, TheClockLeavesAnAwakePetWhereItIsAndADimmedLightAsItIs) {
  struct Case {
    float light;
    float after;
  };
  // Only a light that is fully out is raised, from 0 to 0.5. One dimmed to 0.3 is on already and
  // keeps its level.
  for (Case c : {Case{0, 0.5f}, {0.3f, 0.3f}}) {
    SCOPED_TRACE("light " + std::to_string(c.light));
    EnterWithSound("BedRoom", 1);
    TapZone("Bip01 Head");  // awake
    ASSERT_FALSE(Plays("Sleep"));
    // A place away from the bed, so that being moved to the waking position would show.
    const ep::Vec3 somewhere{-3, -1.3f, 0.5f};
    Pet().transform().SetPosition(somewhere);
    RoomLight().intensity = c.light;
    TapObject("Alarm Clock");
    eptest::ExpectNear(Pet().transform().position(), somewhere);
    EXPECT_EQ(RoomLight().intensity, c.after);
    Step();
    EXPECT_FALSE(Shown("Alarm Clock"));
    EXPECT_TRUE(Shown("Wake Star"));
  }
}

TEST_F(Extras, EveryRoomHasSeveralThingsToTapAndEachAnswers) {
  struct Room {
    const char* scene;
    std::vector<const char*> things;
  };
  const Room rooms[] = {
      {"MainRoom", {"Cupboard Drawer", "Cupboard Drawer Low", "Toy Box", "Ball", "Plant"}},
      {"BathRoom", {"Flush", "Duck"}},
      {"BedRoom", {"Nightstand Drawer", "Alarm Clock"}},
      {"Gym", {"Punching Bag", "Exercise Ball", "Water Bottle"}},
      {"PlayGround", {"Ball", "Swing Seat"}},
  };
  for (const Room& room : rooms) {
    EnterWithSound(room.scene, 1);
    for (const char* thing : room.things) {
      SCOPED_TRACE(std::string(room.scene) + " " + thing);
      log.Clear();
      ExtraInteractions& extra = Extra(thing);
      // Copied before the tap, because the alarm clock removes itself and its component must not
      // be read after that.
      const ep::ObjectRef toy = extra.myToy, star = extra.myStar;
      TapObject(thing);
      EXPECT_TRUE(log.Contains(" sound")) << "the tap reached it";
      // The sound may come from the thing itself, from the toy it brings out or from the star it
      // leaves. The clock needs the last, being gone by then.
      const bool sounded = (Shown(thing) && SoundPlaying(thing)) ||
                           (toy && SoundPlaying(toy->name())) ||
                           (star && SoundPlaying(star->name()));
      EXPECT_TRUE(sounded) << "it answers with a sound";
      // Outlasts the flush's two seconds and the ball's bounce, so one answer is over before the
      // next thing is tapped.
      StepSeconds(2.1f);
    }
  }
}

}  // namespace
