// The gym workout: the treadmill comes in, the pet walks or runs on it for 11 s with the
// counter ticking, the Run button pumps the speed up and round, and a reaction ends it.
#include <gtest/gtest.h>

#include "props/my_counter.h"
#include "scenes/rooms/treadmill_belt.h"
#include "support/room_fixture.h"

using ep::PrefsStore;

namespace {

// Gives the workout tests short ways to read the treadmill, its counter, the gauge and the looping
// sound. The treadmill's x tells where it is: 7 is off stage and 0 is in place.
class Gym : public eptest::RoomTest {
 protected:
  // The settings are stored before the room is entered, so the room is set up with them already in
  // force.
  void SetUp() override {
    PrefsStore::SetInt("Gym", 1);
    PrefsStore::SetInt("Sound", 1);
    Enter("Gym");
  }
  ep::GameObject& Treadmill() { return *Handler().treadmill.get(); }
  float TreadmillX() { return Treadmill().transform().position().x; }
  ep::GameObject& CounterObject() { return *Handler().treadmillCounter.get(); }
  std::string CounterText() { return CounterObject().GetComponent<ep::TextMesh>()->text; }
  float Fill() { return Handler().runFillSprite->fillAmount; }
  // All three conditions are needed: a one-shot effect, or another looping clip, must not pass for
  // the workout's sound.
  bool GymLoopPlaying() {
    return Effects().isPlaying() && Effects().loop() &&
           Effects().clip() == echopet::InGameSoundManager::_instance->gym;
  }
};

TEST_F(Gym, TheButtonsAndTheGaugeAreThereAndTheTreadmillWaitsOffStage) {
  EXPECT_TRUE(Find("Walk"));
  EXPECT_TRUE(Find("Run"));
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_FLOAT_EQ(TreadmillX(), 7);
  EXPECT_FALSE(CounterObject().activeSelf());
}

// Walks through the whole timeline. The cheer lasts about 1 s while the treadmill slides in, the
// walk runs until about 12 s after the press, and then the pet rests and the treadmill leaves.
TEST_F(Gym, WalkFromRestCheersSlidesTheTreadmillInAndWalksForElevenSeconds) {
  ASSERT_TRUE(Click("Walk"));
  EXPECT_TRUE(Plays("Success"));
  EXPECT_TRUE(Handler().suspendActions);
  StepSeconds(0.95f);
  EXPECT_TRUE(Plays("Success"));
  EXPECT_LT(TreadmillX(), 0.5f);
  StepSeconds(0.1f);
  EXPECT_NEAR(TreadmillX(), 0, 1e-4f);
  EXPECT_TRUE(Plays("Walk"));
  EXPECT_TRUE(CounterObject().activeSelf());
  EXPECT_TRUE(GymLoopPlaying());
  StepSeconds(10.85f);
  EXPECT_TRUE(Plays("Walk")) << "11 s from the clip start";
  // About 10.9 s into the walk the counter must have reached 21, which takes roughly two ticks a
  // second.
  EXPECT_GE(echopet::MyCounter::counter, 21);
  StepSeconds(0.1f);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_FALSE(Handler().suspendActions);
  EXPECT_FALSE(Effects().isPlaying());
  EXPECT_FALSE(CounterObject().activeSelf());
  StepSeconds(0.35f);
  EXPECT_NEAR(TreadmillX(), 7, 1e-4f) << "out over 0.3 s";
}

// Each press adds a quarter to the gauge and 0.2 to the speed. After the full gauge at 1.6 the
// next press goes back to 0.25 and 1.
TEST_F(Gym, RunPressedWhileRunningCyclesTheSpeedAndTheGauge) {
  ASSERT_TRUE(Click("Run"));
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_FLOAT_EQ(Handler().runSpeed, 1);
  StepSeconds(1.05f);
  ASSERT_TRUE(Plays("Run"));
  struct Press {
    float fill, speed;
  };
  for (Press want : {Press{0.5f, 1.2f}, {0.75f, 1.4f}, {1, 1.6f}, {0.25f, 1}}) {
    ASSERT_TRUE(Click("Run"));
    EXPECT_FLOAT_EQ(Fill(), want.fill);
    EXPECT_NEAR(Handler().runSpeed, want.speed, 1e-4f);
    StepSeconds(0.1f);
    EXPECT_TRUE(Plays("Run"));
    EXPECT_NEAR(Clips().Speed("Run"), want.speed, 1e-4f);
  }
  EXPECT_TRUE(log.Contains("runSpeed = 1.2"));
  // The value is logged before it wraps: 1.6 + 0.2 gives 1.8 in the log, though the speed then in
  // force is 1.
  EXPECT_TRUE(log.Contains("runSpeed = 1.8"));
}

TEST_F(Gym, EachPressWhileMovingRestartsTheElevenSeconds) {
  ASSERT_TRUE(Click("Walk"));
  StepSeconds(6);
  ASSERT_TRUE(Click("Run"));
  // This is 16.9 s after the first press, well past the end the walk alone would have had. The
  // next step reaches 11.1 s after the second press, when the run must be over.
  StepSeconds(10.9f);
  EXPECT_TRUE(Plays("Run"));
  EXPECT_NEAR(TreadmillX(), 0, 1e-4f);
  StepSeconds(0.2f);
  EXPECT_TRUE(Plays("Idle"));
}

// Interrupts the workout in both of its stages. During the cheer the walk is still pending and has
// to be cancelled; later the walk itself, the counter and the treadmill have to be stopped.
TEST_F(Gym, AReactionEndsTheWorkoutAtOnce) {
  // Touches wait while the pet works out; the cat's fart button still starts a reaction.
  for (float into : {0.5f, 3.0f}) {  // while cheering, then while walking
    SCOPED_TRACE(into);
    ASSERT_TRUE(Click("Walk"));
    StepSeconds(into);
    ASSERT_TRUE(Click("Fart"));
    EXPECT_TRUE(Plays("Fart"));
    EXPECT_FALSE(CounterObject().activeSelf());
    EXPECT_FALSE(CounterObject().GetComponent<echopet::MyCounter>()->counting());
    // In the first case this reaches 1.5 s after the press, beyond the moment the walk would have
    // begun.
    StepSeconds(1.0f);
    EXPECT_NEAR(TreadmillX(), 7, 1e-4f);
    EXPECT_FALSE(Plays("Walk")) << "the stopped workout does not start later";
    StepSeconds(3);
    EXPECT_FALSE(Plays("Walk"));
  }
}

TEST_F(Gym, WithTheSoundOffTheWorkoutIsSilent) {
  PrefsStore::SetInt("Sound", 0);
  ASSERT_TRUE(Click("Walk"));
  EXPECT_FALSE(Effects().isPlaying());
  StepSeconds(1.1f);
  EXPECT_TRUE(Plays("Walk"));
  EXPECT_FALSE(Effects().isPlaying());
}

TEST_F(Gym, TheButtonsWaitWhileAPopupIsOpen) {
  Manager().RecordVideo();
  // Called directly and not through the buttons, so the methods themselves have to refuse while
  // the popup is open.
  Handler().Walk();
  Handler().Run();
  EXPECT_FALSE(Plays("Success"));
  EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(Gym, TheBeltRunsOnlyWhileThePetMoves) {
  auto* belt = ep::FindComponentOfType<echopet::rooms::TreadmillBelt>();
  ASSERT_TRUE(belt);
  ASSERT_TRUE(Click("Walk"));
  StepSeconds(0.9f);
  EXPECT_EQ(belt->travelled(), 0);
  // With the cheer over at about 1 s, this leaves about 1.1 s of walking. The run below is timed
  // for 1.1 s as well, so the two distances can be compared directly.
  StepSeconds(1.2f);
  const float walked = belt->travelled();
  EXPECT_GT(walked, 0.5f);
  ASSERT_TRUE(Click("Run"));
  StepSeconds(1.1f);
  EXPECT_GT(belt->travelled() - walked, 1.5f * walked) << "running moves it faster";
}

}  // namespace
