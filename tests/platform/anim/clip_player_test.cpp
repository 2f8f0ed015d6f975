/*
 * Plays named clips on a small skeleton through ClipPlayer and checks playback state and bone
 * positions after exact numbers of frames. A test adds clips to the player, calls Play and steps
 * the engine, which advances the clip and writes its pose into the transforms. Most sliding clips
 * encode their time in the head's x, so a position check is also a timing check. Besides timing,
 * the tests cover how bones are found, rest poses, events and the engine's probe for playing
 * clips.
 */
#include "platform/anim/clip_player.h"
#include "platform/core/probes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"

namespace ep {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A character: root with a body bone and a head bone below it.
struct Rig {
  GameObject& root = CreateObject("Pet");
  GameObject& body = CreateObject("Bip01 Spine", &root.transform());
  GameObject& head = CreateObject("Bip01 Head", &body.transform());
  ClipPlayer& player = root.AddComponent<ClipPlayer>();
};

// The head's x runs from 0 to 10 over the length, so x / 10 is the fraction played; 5 means
// halfway.
AnimationClip Slide(const std::string& name, float length, WrapMode wrap = WrapMode::Once) {
  AnimationClip clip(name, wrap);
  clip.Position("Bip01 Head", 0, {0, 0, 0}).Position("Bip01 Head", length, {10, 0, 0});
  return clip;
}

struct EndCase {
  float length;
  float speed;
};

TEST(ClipPlayer, AOnceClipStopsAfterItsLengthOverItsSpeedAndHoldsItsLastPose) {
  for (const EndCase& c :
       std::vector<EndCase>{{1.0f, 1.0f}, {1.0f, 2.0f}, {0.5f, 2.5f}, {0.8f, 0.5f}}) {
    Engine engine;
    Rig rig;
    rig.player.AddClip(Slide("Hit", c.length));
    engine.Step();
    ASSERT_TRUE(rig.player.Play("Hit"));
    rig.player.SetSpeed("Hit", c.speed);  // the game sets the speed right after Play
    // Rounding matters, because the float quotient may land just below a whole number and
    // truncation would lose a frame. For 0.5 s at speed 2.5 it is 0.2 s, or 12 frames; for 0.8 s
    // at speed 0.5 it is 1.6 s, or 96.
    const int frames = static_cast<int>(std::lround(c.length / c.speed / kFrame));
    engine.StepFrames(frames - 1);
    EXPECT_TRUE(rig.player.IsPlaying("Hit")) << c.length << " / " << c.speed;
    EXPECT_LT(rig.head.transform().localPosition().x, 10);
    engine.Step();
    EXPECT_FALSE(rig.player.IsPlaying("Hit")) << c.length << " / " << c.speed;
    EXPECT_FALSE(rig.player.IsPlaying());
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(rig.head.transform().localPosition().x, 10);
  }
}

TEST(ClipPlayer, ClipStartedDuringAFrameIsPosedAtItsStartThatFrame) {
  // Calls Play from inside a frame's update, and the done flag keeps it to one call: playing again
  // each frame would restart the clip at 0 and it would never end.
  struct PlaysOnFirstUpdate : Component {
    void OnUpdate() override {
      if (!done) gameObject().GetComponent<ClipPlayer>()->Play("Hit");
      done = true;
    }
    bool done = false;
  };
  Engine engine;
  Rig rig;
  rig.player.AddClip(Slide("Hit", 0.5f));
  rig.root.AddComponent<PlaysOnFirstUpdate>();
  engine.Step();
  // Play came during this step, so the step poses the start without advancing. A Play between
  // steps, as in the other tests, already advances in the next step.
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().x, 0);
  engine.StepFrames(29);  // 29 frames after the start: one frame short of 0.5 s
  EXPECT_TRUE(rig.player.IsPlaying("Hit"));
  engine.Step();
  EXPECT_FALSE(rig.player.IsPlaying("Hit"));
}

TEST(ClipPlayer, PlayRestartsTheClipAndStopsTheOthers) {
  Engine engine;
  Rig rig;
  rig.player.AddClip(Slide("Walk", 1, WrapMode::Loop));
  rig.player.AddClip(Slide("Run", 1, WrapMode::Loop));
  rig.player.Play("Walk");
  engine.StepFrames(30);
  EXPECT_NEAR(rig.head.transform().localPosition().x, 5, 1e-3);
  rig.player.Play("Walk");
  engine.StepFrames(6);
  EXPECT_NEAR(rig.head.transform().localPosition().x, 1, 1e-3);  // 0.1 s into a fresh start
  rig.player.Play("Run");
  // Both answers change as soon as Play returns, with no step in between.
  EXPECT_FALSE(rig.player.IsPlaying("Walk"));
  EXPECT_TRUE(rig.player.IsPlaying("Run"));
  EXPECT_FALSE(rig.player.Play("Nope"));
  EXPECT_TRUE(rig.player.IsPlaying("Run"));  // an unknown name changes nothing
}

TEST(ClipPlayer, ALoopingClipWrapsAndKeepsPlaying) {
  Engine engine;
  Rig rig;
  rig.player.AddClip(Slide("Idle", 1, WrapMode::Loop));
  rig.player.Play("Idle");
  engine.StepFrames(75);  // 1.25 s
  EXPECT_TRUE(rig.player.IsPlaying("Idle"));
  EXPECT_NEAR(rig.head.transform().localPosition().x, 2.5f, 1e-3);
  // The normalized time keeps counting past 1 over the loops, while the pose uses the wrapped
  // part: 0.25 of the slide is 2.5.
  EXPECT_NEAR(rig.player.State("Idle")->normalizedTime(), 1.25f, 1e-4);
}

TEST(ClipPlayer, StopKeepsThePoseAndTimeScaleZeroFreezesPlayback) {
  Engine engine;
  Rig rig;
  rig.player.AddClip(Slide("Idle", 1, WrapMode::Loop));
  rig.player.Play("Idle");
  engine.StepFrames(30);
  Time::SetTimeScale(0);
  engine.StepFrames(30);
  EXPECT_NEAR(rig.head.transform().localPosition().x, 5, 1e-3);
  EXPECT_TRUE(rig.player.IsPlaying("Idle"));
  // Time runs again before Stop is called, so the pose staying at 5 over the next ten frames is
  // due to Stop and not to the frozen clock.
  Time::SetTimeScale(1);
  rig.player.Stop();
  engine.StepFrames(10);
  EXPECT_FALSE(rig.player.IsPlaying());
  EXPECT_NEAR(rig.head.transform().localPosition().x, 5, 1e-3);
}

TEST(ClipPlayer, TheDefaultClipPlaysOnStartUnlessAutoplayIsOff) {
  for (bool autoplay : {true, false}) {
    Engine engine;
    Rig rig;
    rig.player.AddClip(Slide("TrampolineAnim", 1));
    rig.player.SetDefaultClip("TrampolineAnim");
    // Must be set before the first step, which is when the default clip starts by itself.
    rig.player.playAutomatically = autoplay;
    engine.Step();
    EXPECT_EQ(rig.player.IsPlaying("TrampolineAnim"), autoplay);
    EXPECT_TRUE(rig.player.Play());  // Play() without a name is the default clip
    EXPECT_TRUE(rig.player.IsPlaying("TrampolineAnim"));
  }
}

TEST(ClipPlayer, BonesTheNewClipDoesNotKeyGoBackToTheirRestPose) {
  Engine engine;
  Rig rig;
  // The head is moved after the player was added but before anything plays, and this position
  // still counts as its rest pose.
  rig.head.transform().SetLocalPosition({0, 2, 0});
  AnimationClip nod("Nod", WrapMode::Loop);
  nod.Position("Bip01 Head", 0, {0, 3, 0}).Rotation("Bip01 Head", 0, Vec3(30, 0, 0)).SetLength(1);
  AnimationClip lean("Lean", WrapMode::Loop);
  lean.Rotation("Bip01 Spine", 0, Vec3(0, 0, 15)).SetLength(1);
  rig.player.AddClip(nod);
  rig.player.AddClip(lean);
  rig.player.Play("Nod");
  engine.Step();
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 3);
  rig.player.Play("Lean");
  engine.Step();
  // Lean has no head key, so the head returns to its rest height 2 instead of keeping the 3 that
  // Nod left behind.
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 2);
  // Quat takes w first, so this is the identity, the head's rotation before Nod turned it.
  EXPECT_NEAR(glm::dot(rig.head.transform().localRotation(), Quat(1, 0, 0, 0)), 1, 1e-6);
  EXPECT_NEAR(rig.body.transform().localEulerAngles().z, 15, 1e-3);
}

TEST(ClipPlayer, BonesAreFoundByNameDeepDownByPathAndTheRootByEmptyName) {
  Engine engine;
  Rig rig;
  AnimationClip clip("All", WrapMode::Loop);
  // A path starts below the player's object, while a plain name finds a bone at any depth. The key
  // for the missing bone must not keep the others from being posed.
  clip.Position("Bip01 Spine/Bip01 Head", 0, {0, 7, 0})
      .Scale("", 0, 2.0f)
      .Position("Bip01 Spine", 0, {1, 0, 0})
      .Position("No Such Bone", 0, {9, 9, 9})
      .SetLength(1);
  rig.player.AddClip(clip);
  rig.player.Play("All");
  engine.Step();
  EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 7);
  EXPECT_FLOAT_EQ(rig.body.transform().localPosition().x, 1);
  EXPECT_FLOAT_EQ(rig.root.transform().localScale().x, 2);
}

TEST(ClipPlayer, EventsCallBackWithTheOwnerEveryLoop) {
  Engine engine;
  Rig rig;
  int calls = 0;
  std::string owner;
  AnimationClip walk = Slide("DinoWalk", 1, WrapMode::Loop);
  // The callback holds references to calls and owner, so both have to outlive the steps that can
  // fire it.
  walk.Event(0.5f, [&](GameObject& o) {
    ++calls;
    owner = o.name();
  });
  rig.player.AddClip(walk);
  rig.player.Play("DinoWalk");
  engine.StepFrames(29);
  EXPECT_EQ(calls, 0);
  engine.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(owner, "Pet");
  // 60 more frames bring the clip to 1.5 s, passing the event once more in the second loop.
  engine.StepFrames(60);
  EXPECT_EQ(calls, 2);
}

TEST(ClipPlayer, PlayingProbeAnswersForPlayersOnly) {
  Engine engine;
  Rig rig;
  rig.player.AddClip(Slide("Idle", 1, WrapMode::Loop));
  rig.player.Play("Idle");
  ASSERT_FALSE(engine.probes().playing.empty());
  // Asks the probes in turn and returns the first real answer. The if tests whether the optional
  // holds a value, not the value itself, so a probe's false is returned and just nullopt moves on
  // to the next.
  auto ask = [&](GameObject& o, const std::string& clip) {
    for (auto& p : engine.probes().playing)
      if (auto r = p(o, clip)) return r;
    return std::optional<bool>{};
  };
  EXPECT_EQ(ask(rig.root, "Idle"), std::optional<bool>(true));
  EXPECT_EQ(ask(rig.root, "Run"), std::optional<bool>(false));
  // The head has no player, so the result is no answer rather than false.
  EXPECT_EQ(ask(rig.head, "Idle"), std::nullopt);
}

TEST(ClipPlayer, AnInactivePlayerDoesNotAdvance) {
  Engine engine;
  Rig rig;
  rig.player.AddClip(Slide("Hit", 0.5f));
  rig.player.Play("Hit");
  rig.root.SetActive(false);
  // Twice the clip's length passes while the object is inactive; none of it counts, and the clip
  // then needs its full 30 frames.
  engine.StepFrames(60);
  EXPECT_TRUE(rig.player.IsPlaying("Hit"));
  rig.root.SetActive(true);
  engine.StepFrames(30);
  EXPECT_FALSE(rig.player.IsPlaying("Hit"));
}

}  // namespace
}  // namespace ep
