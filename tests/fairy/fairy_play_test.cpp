// Playing the fairy game: the jump, catching on the way down only, landing and settling,
// one new nest per nest, the camera climbing, the crash and the end of the run, and
// pause or replay at awkward moments.
#include <gtest/gtest.h>

#include "fairy/target.h"
#include "platform/core/objects.h"
#include "platform/physics/collider2d.h"
#include "support/fairy_fixture.h"

using echopet::Nest;

namespace {

// Every case here begins in a running game, with the fairy seated in the lowest of the three nests
// the scene starts with. Sixty steps make one second, so frame counts in the cases can be read as
// times.
class FairyPlay : public eptest::FairyTest {
 protected:
  void SetUp() override {
    FairyTest::SetUp();
    StartRun();
  }
  // Stills the second nest right above the fairy, so a jump lands in it.
  ep::GameObject& StillSecondNest() {
    // The nest is made static before its x is set, so no swing carries it away again. The x is
    // read as a world position and written as a local one, which agrees only while the nest's
    // parent adds no sideways offset or scale.
    ep::GameObject& nest = NestObject(1);
    nest.GetComponent<Nest>()->isStaticNest = true;
    ep::Vec3 p = nest.transform().localPosition();
    p.x = Fairy().transform().position().x;
    nest.transform().SetLocalPosition(p);
    return nest;
  }
  // The fairy hangs under this transform while in the air and under a nest once caught, so
  // comparing parents is how the cases tell flying from seated.
  ep::Transform& FieldTransform() { return Manager().gamePlayPanel->transform(); }
};

TEST_F(FairyPlay, AWellTimedTapLandsInTheNestAboveAndSettlesOnItsSeat) {
  ep::GameObject& second = StillSecondNest();
  const float start = FairyY();
  Tap();
  EXPECT_TRUE(Fairy().isBirdMoving);
  EXPECT_FALSE(Body().isKinematic());
  EXPECT_EQ(Fairy().gameObject().GetComponent<ep::SpriteRenderer>()->sortingOrder, 3);
  EXPECT_TRUE(Fairy().animator()->GetBool("IsFly"));
  float highest = start;
  bool passedUpThrough = false;
  // The condition runs after each frame, so it doubles as a probe: it records the highest point
  // and checks the way up, and ends the wait only when the nest has become the parent. The limit
  // of 240 frames is four seconds.
  ASSERT_TRUE(StepUntil(
      [&] {
        highest = std::max(highest, FairyY());
        const float y = FairyY() - second.transform().position().y;
        // This window is the space just above the nest, crossed while still rising. A catch that
        // ignored the direction of travel would take the fairy here.
        if (Body().velocity().y > 0 && y > 0 && y < 0.8f) {
          passedUpThrough = true;
          EXPECT_EQ(Fairy().transform().parent(), &FieldTransform()) << "caught while rising";
        }
        return Fairy().transform().parent() == &second.transform();
      },
      240));
  // Without this the check inside the window could be skipped unnoticed, if no frame happened to
  // fall in it.
  EXPECT_TRUE(passedUpThrough);
  EXPECT_GT(highest - start, 6.4f) << "the jump clears the nest's catch";
  EXPECT_LT(highest - start, 8.0f) << "and does not reach the nest after it";
  EXPECT_FALSE(Fairy().animator()->GetBool("IsFly")) << "the flying look ends at the top";
  EXPECT_FALSE(Fairy().crashPending()) << "rising through the exit below the nest is no crash";
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_EQ(Fairy().gameObject().GetComponent<ep::SpriteRenderer>()->sortingOrder, 1);
  EXPECT_TRUE(Fairy().isBirdMoving) << "still settling";
  // The settle takes a quarter of a second and ends on the seat.
  int frames = 0;
  while (!Settled()) {
    ASSERT_LT(++frames, 30);
    Step();
  }
  // A quarter of a second at 60 frames a second is 15 frames; the two frames of slack allow for
  // where in a frame the landing falls.
  EXPECT_NEAR(frames, 15, 2);
  eptest::ExpectNear(Fairy().transform().localPosition(), {0, 0.5f, 0});
  EXPECT_EQ(Manager().generatedNest.size(), 4u) << "the first landing asked for the next nest";
  // The highest nest so far stood at 5.5, and a new one goes 5.5 above it: 11.
  EXPECT_FLOAT_EQ(Manager().generatedNest.back()->transform().position().y, 11);
  Step(30);
  EXPECT_EQ(Text(Manager().distanceLable), "5.5");
}

TEST_F(FairyPlay, TheSeatedFairyRidesWithItsSwingingNest) {
  ep::GameObject& second = NestObject(1);
  LandOn(second);
  second.GetComponent<Nest>()->isStaticNest = false;
  const float before = Fairy().transform().position().x;
  Step(40);
  // This proves the nest really swung; with a still nest the next check would pass without showing
  // anything.
  EXPECT_NE(Fairy().transform().position().x, before);
  EXPECT_NEAR(Fairy().transform().position().x, second.transform().position().x, 1e-4f);
}

TEST_F(FairyPlay, TapsDuringAJumpASettleOrOutsideARunDoNothing) {
  StillSecondNest();
  Tap();
  Step(10);
  const float rising = Body().velocity().y;
  Tap();
  // Gravity alone must have slowed the rise since the last reading; a second push would have made
  // it faster.
  EXPECT_LT(Body().velocity().y, rising) << "no second push in the air";
  ASSERT_TRUE(
      StepUntil([&] { return Fairy().transform().parent() == &NestObject(1).transform(); }));
  Tap();  // while settling
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_EQ(Fairy().transform().parent(), &NestObject(1).transform());
  // On the menu the tap area is gone, and a tap that reaches the fairy anyway is ignored.
  Manager().isGameRunning = false;
  // Twenty frames outlast the 15-frame settle, so the fairy is at rest and only the stopped run is
  // left to refuse the tap.
  Step(20);
  Fairy().OnTap();
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_FALSE(Fairy().isBirdMoving);
}

TEST_F(FairyPlay, ANestAsksForOneNewNestHoweverOftenItIsLandedOn) {
  LandOn(NestObject(1));
  ASSERT_EQ(Manager().generatedNest.size(), 4u);
  // The same nest again: the count has to stay at 4, because the request is tied to the nest and
  // not to the landing.
  LandOn(NestObject(1));
  EXPECT_EQ(Manager().generatedNest.size(), 4u);
  LandOn(NestObject(2));
  ASSERT_EQ(Manager().generatedNest.size(), 5u);
  // Back down on the first nest: its new nest still goes 5.5 above the highest one.
  LandOn(NestObject(0));
  ASSERT_EQ(Manager().generatedNest.size(), 6u);
  // The heights go up by 5.5 with each new nest: 11 from the first landing, 16.5 from nest 2, and
  // 22 now, although the fairy sits far below.
  EXPECT_FLOAT_EQ(Manager().generatedNest.back()->transform().position().y, 22);
}

TEST_F(FairyPlay, ACameraPointLandingSlidesTheCameraUpInOneSecond) {
  ep::GameObject& nest = NestObject(2);
  // The nest's x differs from the camera's 0.5 on purpose: a slide that followed the nest sideways
  // would show up in the position check.
  nest.transform().SetPosition({1.6f, 11, 0});
  CameraTransform().SetPosition({0.5f, 4, -10});
  LandOn(nest);
  // Landed a few frames ago: the slide is under way.
  EXPECT_TRUE(echopet::MainCamera::instance->sliding());
  Step(60);
  // The camera stops 5.5 above the landed nest, 11 + 5.5 = 16.5, and keeps its own x and z.
  eptest::ExpectNear(CameraTransform().position(), {0.5f, 16.5f, -10});
  EXPECT_FALSE(echopet::MainCamera::instance->sliding());
  // Halfway through a slide, the camera is halfway.
  CameraTransform().SetPosition({0.5f, 16.5f, -10});
  echopet::MainCamera::instance->MoveCameraUp(22);
  Step(30);
  // Thirty frames are half of the one-second slide: 16.5 plus half of the 5.5 to go is 19.25.
  EXPECT_NEAR(CameraTransform().position().y, 19.25f, 0.1f);
  EXPECT_FLOAT_EQ(CameraTransform().position().x, 0.5f);
}

TEST_F(FairyPlay, AMissedNestEndsTheRunOneSecondAfterTheCrash) {
  ep::GameObject& second = NestObject(1);
  // A swinging nest could drift back under the fairy and catch it, so it is stilled before being
  // moved aside.
  second.GetComponent<Nest>()->isStaticNest = true;
  second.transform().SetLocalPosition({3.5f, 0, 0});  // well off to the side
  Tap();
  ASSERT_TRUE(StepUntil([&] { return Fairy().crashPending(); }, 240));
  EXPECT_TRUE(Fairy().animator()->GetBool("IsCrash"));
  EXPECT_FLOAT_EQ(Body().gravityScale(), 0.2f);
  EXPECT_LE(std::fabs(Body().velocity().x), 2.5f);
  const float crashY = FairyY();
  EXPECT_TRUE(Manager().isGameRunning) << "the read-outs follow the fall";
  // Counting starts at the crash, so the 60 frames expected below are the one-second wait itself.
  // The bound of 90 turns an end that does not come into a failure instead of an endless loop.
  int frames = 0;
  while (!Manager().gameOverShown()) {
    ASSERT_LT(++frames, 90);
    Step();
  }
  EXPECT_NEAR(frames, 60, 2);
  EXPECT_FALSE(Find("gamePlayPanel"));
  EXPECT_FALSE(Fairy().gameObject().activeSelf());
  EXPECT_TRUE(Find("gameState"));
  // The fairy went on falling during the wait, so the distance that counts is the last one shown
  // and not the one at the crash.
  EXPECT_LT(FairyY(), crashY);
  // The score is ten times the distance text, cut to a whole number. The small addend keeps a
  // product such as 56.9999999 from being cut to 56.
  const int score = static_cast<int>(std::stod(Text(Manager().distanceLable)) * 10 + 1e-6);
  EXPECT_EQ(Text(Manager().scoreLable), "You Score :\n " + std::to_string(score));
  EXPECT_GT(score, 20);
}

TEST_F(FairyPlay, ReplayDuringTheCrashWaitStartsARunThatTheOldCrashCannotEnd) {
  Crash();
  // Twenty of the wait's 60 frames are used up, so the crash is still pending when the replay
  // comes.
  Step(20);
  ASSERT_TRUE(Click("OnPause"));
  ASSERT_TRUE(Click("OnReplay"));
  // Two seconds are far more than the 40 frames the old wait had left; if it were still alive, it
  // would have ended the new run by now.
  Step(120);
  EXPECT_TRUE(Manager().isGameRunning);
  EXPECT_FALSE(Manager().gameOverShown());
  EXPECT_FALSE(Find("gameState"));
  EXPECT_TRUE(Find("gamePlayPanel"));
  EXPECT_TRUE(Fairy().gameObject().activeInHierarchy());
  // A run given up by a replay does not count as completed.
  EXPECT_EQ(Manager().runsCompleted(), 0);
  EXPECT_FALSE(Fairy().animator()->GetBool("IsCrash"));
  EXPECT_EQ(FairyY(), Fairy().initPos.y);
}

TEST_F(FairyPlay, APauseDuringTheCrashWaitOrASettleOnlyDelaysIt) {
  Crash();
  Step(20);
  ASSERT_TRUE(Click("OnPause"));
  // Three seconds of pause, three times the whole wait: a timer that ignored the pause would fire
  // in here.
  Step(180);
  EXPECT_FALSE(Manager().gameOverShown());
  ASSERT_TRUE(Click("OnContinue"));
  // About 40 frames of the wait remain, so a limit of 60 also fails a wait that starts again from
  // zero after a long delay.
  ASSERT_TRUE(StepUntil([&] { return Manager().gameOverShown(); }, 60))
      << "the rest of the second runs after the pause";
  EXPECT_EQ(Manager().runsCompleted(), 1);

  ASSERT_TRUE(Click("OnReplay"));
  ASSERT_TRUE(StepUntil([&] { return Manager().isGameRunning && !Manager().fading(); }));
  DropOnto(NestObject(1));
  ASSERT_TRUE(
      StepUntil([&] { return Fairy().transform().parent() == &NestObject(1).transform(); }));
  // Three frames into a settle of about 15, so the pause cuts it in the middle.
  Step(3);
  ASSERT_TRUE(Click("OnPause"));
  Step(60);
  ASSERT_TRUE(Click("OnContinue"));
  ASSERT_TRUE(StepUntil([&] { return Settled(); }, 30)) << "taps work again after the settle";
  eptest::ExpectNear(Fairy().transform().localPosition(), {0, 0.5f, 0});
}

TEST_F(FairyPlay, ReplayWhileSittingInAGeneratedNestKeepsTheFairy) {
  LandOn(NestObject(1));
  // Nest 3 exists only because the landing on nest 1 asked for it. The replay brings the count
  // back to three, and the fairy is this nest's child, so it has to be moved out before the nest
  // goes.
  ep::GameObject& generated = NestObject(3);
  LandOn(generated);
  ASSERT_TRUE(Click("OnPause"));
  ASSERT_TRUE(Click("OnReplay"));
  ASSERT_TRUE(StepUntil([&] { return Manager().isGameRunning && !Manager().fading(); }));
  ASSERT_TRUE(echopet::Bird::instance.get()) << "the fairy went with the old nest";
  EXPECT_EQ(Manager().generatedNest.size(), 3u);
  EXPECT_EQ(FairyY(), Fairy().initPos.y);
  EXPECT_EQ(Fairy().transform().parent(), &FieldTransform());
  StillSecondNest();
  Tap();
  EXPECT_TRUE(StepUntil([&] { return SeatedIn(NestObject(1)); }, 240)) << "and the new run plays";
}

TEST_F(FairyPlay, ANewRunPutsTheCameraHomeEvenWhileItWasSliding) {
  LandOn(NestObject(2));  // a camera point
  ASSERT_TRUE(echopet::MainCamera::instance->sliding());
  ASSERT_TRUE(Click("OnPause"));
  ASSERT_TRUE(Click("OnReplay"));
  // Longer than the one-second slide, so a slide that survived the replay would have dragged the
  // camera away from home by now.
  Step(90);
  EXPECT_EQ(CameraTransform().position(), ep::Vec3(0, 0, -10));
  EXPECT_FALSE(echopet::MainCamera::instance->sliding());
}

TEST_F(FairyPlay, ATargetComparesTheTagOfWhatEntersIt) {
  struct Case {
    const char* tag;  // the target's, empty for its default
    bool matches;     // the fairy, tagged "Character"
  };
  for (Case c : {Case{"", true}, Case{"Character", true}, Case{"ExitPoint", false}}) {
    SCOPED_TRACE(c.tag);
    ep::GameObject& o = ep::CreateObject("target", &FieldTransform());
    o.SetActive(false);  // set up as a scene would, before it wakes
    // Just below the starting place, so the fall in Crash takes the fairy through the box.
    o.transform().SetPosition(Fairy().initPos + ep::Vec3(0, -1.2f, 0));
    auto& target = o.AddComponent<echopet::Target>();
    target.targetTagName = c.tag;
    auto& box = o.AddComponent<ep::BoxCollider2D>();
    box.SetTrigger(true);
    box.SetSize({3, 0.5f});
    o.SetActive(true);
    Step();
    if (std::string(c.tag).empty()) {
      // An empty tag is filled in when the target wakes, which is why the tag has to be set while
      // the object is still inactive.
      EXPECT_EQ(target.targetTagName, "Character");
    }
    Crash();  // falls through the target on the way to the exit
    EXPECT_EQ(target.lastEnteredMatched(), c.matches);
    ASSERT_TRUE(Click("OnPause"));
    ASSERT_TRUE(Click("OnReplay"));
    ASSERT_TRUE(StepUntil([&] { return Manager().isGameRunning && !Manager().fading(); }));
    // The field outlives the replay, so this target would otherwise still stand in the fairy's way
    // in the next row.
    ep::Destroy(o);
  }
}

}  // namespace
