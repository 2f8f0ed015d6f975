// The room toys: the treadmill's step counter, the TV's alphabet and the trampoline's
// bounce, each in its real room.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/tweens.h"
#include "props/my_counter.h"
#include "props/trampoline.h"
#include "support/room_fixture.h"
#include "voice/voice_recognition_repeating.h"

using ep::PrefsStore;

namespace {

// ---- the step counter ----

class StepCounter : public eptest::RoomTest {
 protected:
  // The Gym flag is stored before the room is entered. The counter's object is then switched on by
  // hand and its component fetched, so a test only has to call StartCounter.
  void SetUp() override {
    PrefsStore::SetInt("Gym", 1);
    Enter("Gym");
    object = Handler().treadmillCounter.get();
    ASSERT_TRUE(object);
    object->SetActive(true);
    counter = object->GetComponent<echopet::MyCounter>();
  }
  std::string Shown() { return object->GetComponent<ep::TextMesh>()->text; }
  ep::GameObject* object = nullptr;
  echopet::MyCounter* counter = nullptr;
};

// The interval is half a second divided by the run speed: 0.5 * 60 = 30 frames at speed 1, and 30
// / 1.5 = 20 frames at speed 1.5.
TEST_F(StepCounter, TicksEveryHalfSecondDividedByTheRunSpeed) {
  struct Case {
    float runSpeed;
    int framesPerStep;  // at 60 frames a second
  };
  for (Case c : {Case{1, 30}, {1.5f, 20}}) {
    SCOPED_TRACE(c.runSpeed);
    Handler().runSpeed = c.runSpeed;
    // The second round starts with the count left at 5 by the first, so the "0" below also shows
    // that a start resets the number.
    counter->StartCounter();
    EXPECT_EQ(Shown(), "0");
    // One frame short of the interval the count must still be 0, and the next frame must make it
    // 1; together they pin the tick to its exact frame.
    Step(c.framesPerStep - 1);
    EXPECT_EQ(echopet::MyCounter::counter, 0);
    Step(1);
    EXPECT_EQ(echopet::MyCounter::counter, 1);
    // Four more whole intervals take the count from 1 to 5: 120 frames at speed 1, 80 at speed
    // 1.5.
    Step(4 * c.framesPerStep);
    EXPECT_EQ(echopet::MyCounter::counter, 5);
    EXPECT_EQ(Shown(), "5");
  }
}

TEST_F(StepCounter, StoppingHoldsTheNumberUntilTheNextStart) {
  counter->StartCounter();
  // 90 frames hold three ticks of 30. This relies on the room's run speed being 1, as the test
  // does not set it.
  Step(90);
  counter->StopCounter();
  EXPECT_EQ(Shown(), "3");
  // A counter still running would add four ticks in these 120 frames.
  Step(120);
  EXPECT_EQ(Shown(), "3");
  counter->StartCounter();
  EXPECT_EQ(Shown(), "0");
}

// ---- the TV ----

class Tv : public eptest::RoomTest {
 protected:
  void SetUp() override {
    PrefsStore::SetInt("Sound", 1);
    Enter("MainRoom");
    StepSeconds(0.5f);  // the pet is listening
    tv = ep::FindComponentOfType<echopet::TvAlphabets>();
    ASSERT_TRUE(tv);
  }
  std::string Screen() { return tv->myMesh->text; }
  // The song's source sits on the screen's text object and the click's on the TV's own object, so
  // a test can tell which of the two sounds.
  ep::AudioSource& Song() { return *tv->myMesh->gameObject().GetComponent<ep::AudioSource>(); }
  ep::AudioSource& Click() { return *tv->gameObject().GetComponent<ep::AudioSource>(); }
  echopet::VoiceRecognitionRepeating& Voice() {
    return *Pet().GetComponent<echopet::VoiceRecognitionRepeating>();
  }
  void TapTv() { Tap(ScreenPointOf(tv->gameObject())); }
  // Projects the centre of the object's collider through the main camera, so that a tap lands on
  // the part that takes touches; the depth is dropped.
  ep::Vec2 ScreenPointOf(ep::GameObject& o) {
    const ep::Vec3 s =
        ep::Camera::main()->WorldToScreenPoint(o.GetComponent<ep::BoxCollider>()->worldCenter());
    return {s.x, s.y};
  }
  // Belongs to the room entered last. A test that calls Enter again must look the TV up again
  // before using this pointer or the helpers built on it.
  echopet::TvAlphabets* tv = nullptr;
};

TEST_F(Tv, ATapRunsTheAlphabetEveryPointEightSecondsThenSaysHi) {
  ASSERT_TRUE(Voice().listening());
  TapTv();
  EXPECT_TRUE(echopet::TvAlphabets::tvOn);
  EXPECT_EQ(Screen(), "A");
  EXPECT_TRUE(Song().isPlaying());
  EXPECT_EQ(Song().volume(), 1);
  EXPECT_TRUE(Click().isPlaying());
  EXPECT_FALSE(Voice().listening()) << "the pet does not listen while the TV plays";
  // Each change of the screen, with the frame it came in.
  std::string shown = Screen(), seen = shown;
  std::vector<int> changes;
  // The bound is 1500 frames, while 26 changes of at most 49 frames need 1274. A stuck screen
  // therefore ends the loop and fails the checks below instead of hanging the test.
  for (int frame = 1; frame <= 25 * 60 && shown != "Hi!"; ++frame) {
    Step();
    if (Screen() != shown) {
      shown = Screen();
      seen += shown;
      changes.push_back(frame);
      // The last letter still counts as playing: the TV goes off with "Hi!", not with "Z".
      if (shown == "Z") {
        EXPECT_TRUE(echopet::TvAlphabets::tvOn);
        EXPECT_FALSE(Voice().listening());
      }
    }
  }
  EXPECT_EQ(seen, "ABCDEFGHIJKLMNOPQRSTUVWXYZHi!");
  // "A" is shown before the loop and is not counted, which leaves the 25 letters from B to Z and
  // "Hi!". The assertion also guards the call to front() below.
  ASSERT_EQ(changes.size(), 26u);
  int last = changes.front();  // "B": the first letter came with the tap's frame
  for (int frame : std::vector<int>(changes.begin() + 1, changes.end())) {
    // 0.8 s a letter, to the frame (the excess is dropped).
    EXPECT_GE(frame - last, 48);
    EXPECT_LE(frame - last, 49);
    last = frame;
  }
  EXPECT_FALSE(echopet::TvAlphabets::tvOn);
  EXPECT_FALSE(Song().isPlaying());
  StepSeconds(0.1f);
  EXPECT_TRUE(Voice().listening()) << "the pet listens again";
  // Longer than one letter's 0.8 s, so an alphabet that began again would show.
  StepSeconds(2);
  EXPECT_EQ(Screen(), "Hi!");
}

TEST_F(Tv, ATapDuringTheLettersStopsThemAndListeningResumesUnlessThePetIsBusy) {
  for (bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    // Each round needs a fresh room with the TV off; the TV is then fetched again because the old
    // pointer went with the old room.
    Enter("MainRoom");
    StepSeconds(0.5f);
    tv = ep::FindComponentOfType<echopet::TvAlphabets>();
    TapTv();
    // A comes at once, B at 0.8 s, C at 1.6 s and D only at 2.4 s, so two seconds land on C.
    StepSeconds(2);
    ASSERT_EQ(Screen(), "C");
    // Set only after the letters have started, so the two rounds differ just in whether the pet is
    // free when the TV stops.
    Handler().suspendActions = busy;
    StepSeconds(1.1f);  // past the pause that follows any touch
    TapTv();
    EXPECT_EQ(Screen(), "Hi!");
    EXPECT_FALSE(echopet::TvAlphabets::tvOn);
    EXPECT_FALSE(Song().isPlaying());
    StepSeconds(1.2f);  // the tap itself holds listening back for a second
    EXPECT_EQ(Voice().listening(), !busy);
    // A letter timer that survived the tap would have replaced "Hi!" by now.
    StepSeconds(1);
    EXPECT_EQ(Screen(), "Hi!");
  }
}

TEST_F(Tv, WithTheSoundOffTheLettersRunWithASilentSongAndNoClick) {
  // SetUp entered the room with the sound on, so this also shows that the TV goes by the setting
  // as it stands at the tap, not as it was on arrival.
  PrefsStore::SetInt("Sound", 0);
  TapTv();
  EXPECT_EQ(Screen(), "A");
  EXPECT_TRUE(Song().isPlaying());
  EXPECT_EQ(Song().volume(), 0);
  EXPECT_FALSE(Click().isPlaying());
  // Just past the 0.8 s of one letter: the letters keep their pace without sound.
  StepSeconds(0.85f);
  EXPECT_EQ(Screen(), "B");
}

TEST_F(Tv, TheFirstTapStopsTheAttentionTweensAndSetsTheScreenStraight) {
  ep::GameObject& text = tv->myMesh->gameObject();
  ASSERT_TRUE(text.GetComponent<ep::TweenRotation>());
  ASSERT_TRUE(text.GetComponent<ep::TweenScale>());
  TapTv();
  Step();
  EXPECT_FALSE(text.GetComponent<ep::TweenRotation>());
  EXPECT_FALSE(text.GetComponent<ep::TweenScale>());
  eptest::ExpectNear(text.transform().localScale(), {1, 1, 1});
  // Straight does not mean zero rotation here: the text rests turned 39 degrees about the vertical
  // axis.
  eptest::ExpectNear(text.transform().localEulerAngles(), {0, 39, 0}, 1e-3f);
}

TEST_F(Tv, ATapWhileAPanelIsOpenDoesNothingAtAll) {
  struct Case {
    const char* panel;
    // A plain function pointer is enough because the lambdas capture nothing; the handler comes in
    // as an argument, which only the coins case uses.
    void (*open)(echopet::AnimationHandler&);
  };
  const Case cases[] = {
      {"coins", [](echopet::AnimationHandler& h) { h.coinsPanelActive = true; }},
      {"loader", [](echopet::AnimationHandler&) { echopet::LoaderPanel::loaderActive = true; }},
      {"popup", [](echopet::AnimationHandler&) { echopet::PopupPanel::popupPanelActive = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    Enter("MainRoom");
    tv = ep::FindComponentOfType<echopet::TvAlphabets>();
    c.open(Handler());
    // The handler is called directly, so its own refusal is tested and not whatever might keep a
    // touch from reaching the TV.
    tv->OnPointerPress();
    Step();
    EXPECT_FALSE(echopet::TvAlphabets::tvOn);
    EXPECT_EQ(Screen(), "Hi!");
    EXPECT_TRUE(tv->myMesh->gameObject().GetComponent<ep::TweenRotation>())
        << "not even the first-tap reset";
    // These flags are static and outlive the room, so they are cleared by hand; otherwise the next
    // round would run with two panels marked open.
    echopet::LoaderPanel::loaderActive = false;
    echopet::PopupPanel::popupPanelActive = false;
  }
}

TEST_F(Tv, RestDoesNotResumeListeningWhileTheTvPlays) {
  TapTv();
  Handler().PlayAnim("Tickling", 1.3f, 1);
  // Long enough for the 1.3 s animation to end, as the cleared suspendActions confirms, yet far
  // short of the alphabet's 20 s, so only the TV is left to hold listening back.
  StepSeconds(2.5f);
  EXPECT_FALSE(Handler().suspendActions);
  EXPECT_FALSE(Voice().listening());
}

// ---- the trampoline ----

class TrampolineBounce : public eptest::RoomTest {
 protected:
  void SetUp() override {
    PrefsStore::SetInt("PlayGround", 1);
    PrefsStore::SetInt("Sound", 1);
    Enter("PlayGround");
    trampoline = Handler().trampoline.get();
    ep::Vec3 p = trampoline->transform().position();
    // Only x changes. Throw reads the mat's position afresh, so the ball follows it.
    p.x = 0;
    trampoline->transform().SetPosition(p);
  }
  // A ball of mass 2 that meets the mat at `speed` (negative: falling onto it from above;
  // positive: rising into it from below). Returns its highest upward speed afterwards.
  float Throw(float speed) {
    const ep::Vec3 mat = trampoline->transform().position();
    ep::GameObject& ball = ep::CreateObject("Ball");
    ball.AddComponent<ep::SphereCollider>().SetRadius(0.25f);
    auto& body = ball.AddComponent<ep::RigidBody>();
    body.SetMass(2);
    // Without gravity the ball meets the mat at exactly the speed asked for, and what it gains
    // afterwards comes from the mat.
    body.SetUseGravity(false);
    body.SetConstraints(ep::Constraints::FreezePositionX | ep::Constraints::FreezePositionZ |
                        ep::Constraints::FreezeRotation);
    // At speed 3 the ball covers 1.5 units in the 30 frames allowed below, more than either
    // starting distance.
    ball.transform().SetPosition(mat + ep::Vec3(0, speed < 0 ? 0.6f : -0.9f, 0));
    body.SetVelocity({0, speed, 0});
    // Up to a few frames after it met the mat.
    float fastestUp = 0;
    // Earlier throws in the same test leave their lines in the log, so only a rise above this
    // count means that this ball has landed.
    const int before = log.Count("collision ==========");
    for (int i = 0, after = 0; i < 30 && after < 4; ++i) {
      Step();
      // Starts from 0, so a ball that never rises returns 0 and not a negative speed.
      fastestUp = std::max(fastestUp, body.velocity().y);
      if (log.Count("collision ==========") > before) ++after;
    }
    ep::Destroy(ball);
    Step();
    return fastestUp;
  }
  ep::GameObject* trampoline = nullptr;
};

TEST_F(TrampolineBounce, AFallingBodyIsSentUpAndARisingOneIsNot) {
  const ep::AudioClip& jump = echopet::InGameSoundManager::_instance->jump;
  const float up = Throw(-3);
  EXPECT_TRUE(log.Contains("collision =========="));
  // The sum comes to 7. The limit of 5 leaves some slack, yet stays well above the 3 a ball would
  // have by merely turning round.
  EXPECT_GT(up, 5) << "1 + 600 * 0.02 / 2 a second";
  EXPECT_TRUE(Handler().isJumping);
  ep::ClipPlayer& mat = *trampoline->GetComponent<ep::ClipPlayer>();
  EXPECT_TRUE(mat.IsPlaying("TrampolineAnim"));
  EXPECT_FLOAT_EQ(mat.Speed("TrampolineAnim"), 2.5f);
  EXPECT_TRUE(Effects().clip() == jump);

  // Every trace of the first bounce is wiped here: the flag, the effect clip and the mat's
  // animation. Left in place, they would look like a second bounce.
  Handler().isJumping = false;
  Effects().SetClip(echopet::InGameSoundManager::_instance->punch);
  mat.Stop();
  // Without proof of contact, a ball that missed the mat would pass as one that was not bounced.
  const int landings = log.Count("collision ==========");
  EXPECT_LE(Throw(3), 3.0f) << "no bounce for a body on its way up";
  EXPECT_GT(log.Count("collision =========="), landings) << "it did touch the mat";
  EXPECT_FALSE(Handler().isJumping);
  EXPECT_FALSE(mat.IsPlaying());
  EXPECT_FALSE(Effects().clip() == jump);
}

TEST_F(TrampolineBounce, OutsideTheRoomsItBouncesWithoutItsClipOrSound) {
  // With roomToy off the push stays the same, but the jumping flag, the mat's clip and the jump
  // sound must all be absent.
  trampoline->GetComponent<echopet::Trampoline>()->roomToy = false;
  EXPECT_GT(Throw(-3), 5);
  EXPECT_FALSE(Handler().isJumping);
  EXPECT_FALSE(trampoline->GetComponent<ep::ClipPlayer>()->IsPlaying());
  EXPECT_FALSE(Effects().clip() == echopet::InGameSoundManager::_instance->jump);
}

}  // namespace
