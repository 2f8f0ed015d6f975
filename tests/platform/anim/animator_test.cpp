/*
 * Runs an Animator on a small bird hierarchy inside a headless Engine and checks which state it is
 * in and where the bones end up. A test builds a controller of parameters, layers, states and
 * transitions, hands it to the animator, changes parameters and steps the engine; parameter
 * changes show in the states and poses after a step. Clips hold bones at distinct positions, so a
 * transform's coordinate tells which state, or which blend of states, posed it. Later tests put
 * layers over a ClipPlayer's pose and cover root motion.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"

namespace ep {
namespace {

// The members are initialised in declaration order, and each object needs its parent's transform,
// so the order must stay root, body, head. The tests construct an Engine before their Rig.
struct Rig {
  GameObject& root = CreateObject("Bird");
  GameObject& body = CreateObject("Body", &root.transform());
  GameObject& head = CreateObject("Head", &body.transform());
  Animator& animator = root.AddComponent<Animator>();
};

// A clip that holds one bone at one x (looping, 1 s).
ClipHandle Hold(const std::string& name, const std::string& bone, float x) {
  AnimationClip clip(name, WrapMode::Loop);
  clip.Position(bone, 0, {x, 0, 0}).SetLength(1);
  return std::make_shared<const AnimationClip>(clip);
}

// The fade applies to the two flying transitions; the one into Crash is always immediate. Crash
// has no transition of its own leading out, which the first test relies on.
std::shared_ptr<AnimatorController> FairyController(float fade = 0) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("IsFly");
  c->AddBool("IsCrash");
  auto& base = c->AddLayer("Base");
  base.AddState("Idle").SetClip(Hold("idle", "Body", 1)).SetTag("Rest");
  base.AddState("BirdFlying").SetClip(Hold("fly", "Body", 2)).SetTag("Air");
  base.AddState("Crash").SetClip(Hold("crash", "Body", 3));
  base.AddTransition("Idle", "BirdFlying").When("IsFly", true).SetDuration(fade);
  base.AddTransition("BirdFlying", "Idle").When("IsFly", false).SetDuration(fade);
  base.AddTransition(kAnyState, "Crash").When("IsCrash", true).SetDuration(0);
  return c;
}

TEST(Animator, BoolTransitionsMoveBetweenStatesAndTheNameAndTagTestsFollow) {
  Engine engine;
  Rig rig;
  rig.animator.SetController(FairyController());
  // The first step enters the layer's first state and poses it; after that, one step per parameter
  // change is enough, as the fade is 0.
  engine.Step();
  AnimatorStateInfo info = rig.animator.GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Base.Idle"));
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsTag("Rest"));
  EXPECT_FALSE(info.IsName("Base.BirdFlying"));
  EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, 1);

  rig.animator.SetBool("IsFly", true);
  engine.Step();
  info = rig.animator.GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Base.BirdFlying"));
  EXPECT_TRUE(info.IsTag("Air"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, 2);

  rig.animator.SetBool("IsCrash", true);  // from any state
  engine.Step();
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Base.Crash"));
  // This would satisfy the transition from BirdFlying to Idle, but that one belongs to a state
  // which is no longer current.
  rig.animator.SetBool("IsFly", false);
  engine.StepFrames(3);
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Base.Crash"));  // no way out of it
  EXPECT_TRUE(rig.animator.GetBool("IsCrash"));
  EXPECT_FALSE(rig.animator.GetBool("IsFly"));
}

TEST(Animator, ACrossFadeBlendsThePosesAndKeepsTheOldStateCurrentUntilItEnds) {
  Engine engine;
  Rig rig;
  rig.animator.SetController(FairyController(0.5f));
  engine.Step();
  rig.animator.SetBool("IsFly", true);
  engine.Step();  // the fade starts this step
  EXPECT_TRUE(rig.animator.IsInTransition(0));
  engine.StepFrames(15);  // a quarter of a second into the half-second fade
  // 15 frames at 60 per second are 0.25 s, so the blend weight is one half: 1 + (2 - 1) * 0.5 =
  // 1.5.
  EXPECT_NEAR(rig.body.transform().localPosition().x, 1.5f, 1e-3);
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(rig.animator.GetNextStateInfo(0).IsName("BirdFlying"));
  engine.StepFrames(15);
  EXPECT_FALSE(rig.animator.IsInTransition(0));
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("BirdFlying"));
  EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, 2);
}

struct IntCase {
  Compare compare;
  int threshold;
  int value;
  bool moves;
};

// The cases with equal value and threshold pin down that Greater and Less are strict. The states
// have no clips, so transitions work without any pose.
TEST(Animator, IntegerConditionsCompareWithTheirThreshold) {
  for (const IntCase& c : std::vector<IntCase>{{Compare::Equals, 2, 2, true},
                                               {Compare::Equals, 2, 1, false},
                                               {Compare::NotEqual, 2, 1, true},
                                               {Compare::NotEqual, 2, 2, false},
                                               {Compare::Greater, 1, 2, true},
                                               {Compare::Greater, 2, 2, false},
                                               {Compare::Less, 2, 1, true},
                                               {Compare::Less, 2, 2, false}}) {
    Engine engine;
    Rig rig;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddInt("AnimNum");
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Glide").SetTag("NewAnim");
    base.AddState("Flap");
    base.AddTransition("Glide", "Flap").When("AnimNum", c.compare, c.threshold).SetDuration(0);
    rig.animator.SetController(controller);
    // Set after the controller is attached, since that is where the parameter is declared, and
    // before the first step, so the transition can already fire in it.
    rig.animator.SetInteger("AnimNum", c.value);
    engine.Step();
    EXPECT_EQ(rig.animator.GetCurrentStateInfo().IsName("Base Layer.Flap"), c.moves)
        << static_cast<int>(c.compare) << " " << c.threshold << " with " << c.value;
    EXPECT_EQ(rig.animator.GetInteger("AnimNum"), c.value);
  }
}

TEST(Animator, ExitTimesWaitForTheSourceState) {
  Engine engine;
  Rig rig;
  auto controller = std::make_shared<AnimatorController>();
  // The parameter starts out true, so the condition holds from the beginning and the exit time
  // alone delays the transition.
  controller->AddBool("Go", true);
  auto& base = controller->AddLayer("Base");
  base.AddState("Land").SetClip(Hold("land", "Body", 1));  // 1 s
  base.AddState("Sit").SetClip(Hold("sit", "Body", 2));
  base.AddState("Sleep");  // no clip: 1 s of nothing
  base.AddTransition("Land", "Sit").When("Go", true).SetExitTime(0.5f).SetDuration(0);
  base.AddTransition("Sit", "Sleep").SetDuration(0);  // no condition: at the end
  rig.animator.SetController(controller);
  engine.StepFrames(30);  // the first step poses the start, 29 more advance
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo().IsName("Land"));
  // The 31st step brings Land to 30/60 = 0.5 s, half of its 1 s clip, which is exactly its exit
  // time.
  engine.Step();
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo().IsName("Sit"));
  // Sit starts from 0 in the step that entered it, so 59 more steps reach 59/60 of its clip and
  // the 60th reaches the end.
  engine.StepFrames(59);
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo().IsName("Sit"));
  engine.Step();
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo().IsName("Sleep"));
}

// The clip player moves body and head; a talking layer takes the head only while
// "IdleTalk" is set, and gives it back to the clip player afterwards.
TEST(Animator, AnOverrideLayerTalksOverTheClipPlayersPoseAndLetsGoAgain) {
  Engine engine;
  Rig rig;
  // Player and animator sit on the same object, which lets the Talking state name a clip that the
  // player holds.
  auto& player = rig.root.AddComponent<ClipPlayer>();
  AnimationClip idle("Idle", WrapMode::Loop);
  idle.Position("Body", 0, {0, 0, 0}).Position("Body", 1, {10, 0, 0});
  idle.Position("Head", 0, {0, 5, 0}).SetLength(1);
  player.AddClip(idle);
  AnimationClip talk("Talk1", WrapMode::Loop);
  talk.Position("Head", 0, {0, 9, 0}).SetLength(0.5f);
  player.AddClip(talk);
  player.Play("Idle");

  auto controller = std::make_shared<AnimatorController>();
  controller->AddBool("IdleTalk");
  controller->AddLayer("Base Layer").AddState("Idle");  // leaves the clip player alone
  auto& mouth = controller->AddLayer("Talk", LayerBlend::Override);
  mouth.AddState("Quiet");
  // The state gets no clip of its own; the name is looked up among the clips added to the player,
  // where Talk1 was put above.
  mouth.AddState("Talking").SetClipName("Talk1");
  mouth.AddTransition("Quiet", "Talking").When("IdleTalk", true).SetDuration(0);
  mouth.AddTransition("Talking", "Quiet").When("IdleTalk", false).SetDuration(0.2f);
  rig.animator.SetController(controller);

  engine.StepFrames(6);
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 5);
  rig.animator.SetBool("IdleTalk", true);
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 9);
  // 6 + 30 frames are 0.6 s of a slide to 10 in 1 s, so the body is at 6. The talk clip has no
  // body key and so leaves it alone.
  EXPECT_NEAR(rig.body.transform().localPosition().x, 6, 1e-3);  // the base pose goes on
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Base Layer.Idle"));
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(1).IsName("Talk.Talking"));

  rig.animator.SetBool("IdleTalk", false);
  engine.StepFrames(7);  // the fade starts, then 0.1 s of its 0.2 s
  // Six frames after the fade began it is half done: the head lies midway between the talk pose at
  // 9 and the clip player's 5. Quiet has no clip, so the fade runs towards the pose below the
  // layer.
  EXPECT_NEAR(rig.head.transform().localPosition().y, 7, 1e-3);
  engine.StepFrames(12);
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 5);
  // The clip player owns the head again: a new clip moves it.
  AnimationClip look("Look", WrapMode::Loop);
  look.Position("Head", 0, {0, 1, 0}).SetLength(1);
  player.AddClip(look);
  player.Play("Look");
  engine.Step();
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 1);
}

TEST(Animator, AnAdditiveLayerAddsItsChangeFromItsFirstFrameAtItsWeight) {
  Engine engine;
  Rig rig;
  // The rest height the additive layer builds on. The clip starts at 100, so adding its absolute
  // position instead of its change would be obvious.
  rig.head.transform().SetLocalPosition({0, 4, 0});
  AnimationClip bob("Bob", WrapMode::Loop);
  bob.Position("Head", 0, {0, 100, 0}).Position("Head", 1, {0, 102, 0});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer("Base").AddState("Empty");
  controller->AddLayer("Bob", LayerBlend::Additive, 0.5f).AddState("Bob").SetClip(bob);
  rig.animator.SetController(controller);
  engine.StepFrames(31);  // 0.5 s in, the clip is 1 above its first frame; half of that
  EXPECT_NEAR(rig.head.transform().localPosition().y, 4.5f, 1e-3);
  rig.animator.SetLayerWeight(1, 1);
  engine.Step();
  // One frame later the clip is at 31/60 s, and 2 * 31/60 = 31/30 above its first key, now added
  // in full.
  EXPECT_NEAR(rig.head.transform().localPosition().y, 4 + 31.0f / 30.0f, 1e-3);
}

// The empty bone name addresses the object that carries the animator, so these keys are its root
// motion rather than a bone's pose.
AnimationClip Stride() {
  AnimationClip walk("Walk", WrapMode::Loop);
  walk.Position("", 0, {0, 0, 0}).Position("", 1, {0, 0, 3});  // 3 units a second
  return walk;
}

TEST(Animator, RootMotionMovesTheObjectOnlyWhenAskedAndAHookReplacesIt) {
  for (const bool hooked : {false, true}) {
    Engine engine;
    Rig rig;
    rig.root.transform().SetLocalPosition({5, 0, 0});
    // The yaw turns the clip's forward z into world x, which separates motion applied in the
    // object's own direction from motion applied along world axes.
    rig.root.transform().SetLocalEulerAngles({0, 90, 0});  // facing +x
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base").AddState("Walk").SetClip(Stride());
    rig.animator.SetController(controller);
    rig.animator.applyRootMotion = true;
    int hookCalls = 0;
    Vec3 seen(0);
    if (hooked)
      rig.animator.SetRootMotionHook([&](Animator& a) {
        ++hookCalls;
        seen += a.deltaPosition();
      });
    engine.StepFrames(31);  // the first step poses the start; 30 steps walk half a second
    if (hooked) {
      // The hook also runs in the first step, which only poses the start and contributes no
      // movement, hence 31 calls for 30 steps of walking.
      EXPECT_EQ(hookCalls, 31);
      // The hook sees the movement along the clip's own z, not turned by the object's yaw: 0.5 s *
      // 3 = 1.5. The object stays at x = 5, because with a hook set the animator leaves the moving
      // to it.
      EXPECT_NEAR(seen.z, 1.5f, 1e-3);
      EXPECT_NEAR(rig.root.transform().localPosition().x, 5, 1e-5);
    } else {
      EXPECT_NEAR(rig.root.transform().localPosition().x, 6.5f, 1e-3);
      EXPECT_NEAR(rig.root.transform().localPosition().z, 0, 1e-3);
    }
  }
}

TEST(Animator, AHookRunsEvenWithoutAController) {
  Engine engine;
  Rig rig;
  int calls = 0;
  rig.animator.SetRootMotionHook([&](Animator&) { ++calls; });
  engine.StepFrames(3);
  EXPECT_EQ(calls, 3);
}

TEST(Animator, UnknownParametersAreLoggedOnceAndIgnored) {
  Engine engine;
  Rig rig;
  rig.animator.SetController(FairyController());
  logging::Capture log;
  rig.animator.SetBool("TalkDance", true);
  rig.animator.SetBool("TalkDance", false);
  EXPECT_FALSE(rig.animator.GetBool("TalkDance"));
  // Two writes and one read of the unknown name must leave a single log line between them.
  EXPECT_EQ(log.Count("no parameter \"TalkDance\""), 1);
}

}  // namespace
}  // namespace ep
