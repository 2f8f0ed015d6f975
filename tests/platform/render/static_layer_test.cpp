// Which meshes the still picture holds: scenery that never moved joins within a few
// frames, a mesh that moved waits the full time, and one that keeps leaving waits longer
// each time, so that it stops making the picture be drawn again.
#include "platform/render/static_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"

namespace ep {
namespace {

struct JoinCase {
  bool changed;
  int leaves;
  int frames;
};

TEST(StillPictureJoin, WaitGrowsWithEveryLeave) {
  const int still = StaticLayer::kStillFrames;
  const JoinCase cases[] = {
      {false, 0, StaticLayer::kFirstStillFrames},
      {true, 0, still},
      {true, 1, 2 * still},
      {false, 1, 2 * still},  // left once (it went away while held): no first-fill haste
      {true, 2, 4 * still},
      {true, 3, 8 * still},
      {true, StaticLayer::kMostDoublings, still << StaticLayer::kMostDoublings},
      {true, StaticLayer::kMostDoublings + 4, still << StaticLayer::kMostDoublings},
  };
  for (const JoinCase& c : cases)
    EXPECT_EQ(StaticLayer::FramesToJoin(c.changed, c.leaves), c.frames)
        << "changed " << c.changed << ", left " << c.leaves << " times";
}

class StillPictureChoiceTest : public ::testing::Test {
 protected:
  MeshRenderer& Cube(float x) {
    GameObject& o = CreatePrimitive(PrimitiveType::Cube);
    o.transform().SetPosition({x, 0, 0});
    return *o.GetComponent<MeshRenderer>();
  }
  // One frame: which of `meshes` the picture holds.
  std::vector<bool> Frame(const std::vector<MeshRenderer*>& meshes) {
    candidates_.assign(meshes.begin(), meshes.end());
    std::vector<bool> held = layer_->Choose(candidates_, 1);
    held.resize(meshes.size(), false);
    return held;
  }
  // The first frame (counted from 1) in which `mesh` is held, stepping `frames` frames;
  // 0 when never.
  int FirstHeldFrame(const std::vector<MeshRenderer*>& meshes, size_t mesh, int frames) {
    for (int f = 1; f <= frames; ++f)
      if (Frame(meshes)[mesh]) return f;
    return 0;
  }

  Engine engine_;
  std::unique_ptr<StaticLayer> layer_ = std::make_unique<StaticLayer>();
  std::vector<const MeshRenderer*> candidates_;
};

TEST_F(StillPictureChoiceTest, SceneryThatNeverMovedJoinsFirstAndWhatMovedWaits) {
  MeshRenderer& wall = Cube(0);
  MeshRenderer& pet = Cube(3);
  const std::vector<MeshRenderer*> meshes = {&wall, &pet};
  Frame(meshes);
  pet.transform().SetPosition({3, 1, 0});  // the pet settles after its first frame
  for (int f = 2; f <= StaticLayer::kFirstStillFrames; ++f) {
    const std::vector<bool> held = Frame(meshes);
    EXPECT_FALSE(held[0]) << "frame " << f;
  }
  // Unchanged over kFirstStillFrames frames after its first.
  EXPECT_EQ(Frame(meshes), (std::vector<bool>{true, false}));
  // The pet last changed in frame 2: it joins kStillFrames frames later.
  const int joined = FirstHeldFrame(meshes, 1, 100) + StaticLayer::kFirstStillFrames + 1;
  EXPECT_EQ(joined, 2 + StaticLayer::kStillFrames);
  EXPECT_EQ(Frame(meshes), (std::vector<bool>{true, true}));
}

TEST_F(StillPictureChoiceTest, AMeshThatLeavesWaitsLongerEachTime) {
  MeshRenderer& part = Cube(0);
  const std::vector<MeshRenderer*> meshes = {&part};
  float y = 0;
  auto move = [&]() -> bool {
    y += 0.1f;
    part.transform().SetPosition({0, y, 0});
    return Frame(meshes)[0];
  };
  move();
  move();  // changed: the full wait
  for (int leaves = 0; leaves < 4; ++leaves) {
    const int waited = FirstHeldFrame(meshes, 0, 2000);
    EXPECT_EQ(waited, StaticLayer::FramesToJoin(true, leaves)) << "after " << leaves << " leaves";
    EXPECT_FALSE(move()) << "a change takes it out at once";
  }
}

TEST_F(StillPictureChoiceTest, AMeshThatStayedInLongLeavesWithoutALongerWait) {
  MeshRenderer& wall = Cube(0);
  const std::vector<MeshRenderer*> meshes = {&wall};
  Frame(meshes);
  auto repaint = [&](float red) {
    wall.material().color = {red, 0.5f, 0.5f, 1};
    EXPECT_FALSE(Frame(meshes)[0]) << "a change takes it out at once";
  };
  repaint(0.1f);
  ASSERT_EQ(FirstHeldFrame(meshes, 0, 100), StaticLayer::kStillFrames);
  // In the picture for a short while: leaving counts.
  for (int f = 1; f < StaticLayer::kSettledFrames / 2; ++f) Frame(meshes);
  repaint(0.2f);
  ASSERT_EQ(FirstHeldFrame(meshes, 0, 200), 2 * StaticLayer::kStillFrames);
  // Settled: the next change is a one-off, not churn.
  for (int f = 1; f < StaticLayer::kSettledFrames; ++f) Frame(meshes);
  repaint(0.3f);
  EXPECT_EQ(FirstHeldFrame(meshes, 0, 200), StaticLayer::kStillFrames);
}

TEST_F(StillPictureChoiceTest, AMeshThatGoesAwayWhileHeldCountsAsLeaving) {
  MeshRenderer& lamp = Cube(0);
  MeshRenderer& wall = Cube(2);
  const std::vector<MeshRenderer*> both = {&lamp, &wall}, wallOnly = {&wall};
  ASSERT_EQ(FirstHeldFrame(both, 0, 10), StaticLayer::kFirstStillFrames + 1);
  Frame(wallOnly);
  Frame(wallOnly);
  // Back unchanged: it waits as a mesh that left once.
  EXPECT_EQ(FirstHeldFrame(both, 0, 200), StaticLayer::FramesToJoin(false, 1) + 1);
}

// The room behind a full-screen panel: its meshes are not drawn for a while and come back
// as they were. Unchanged, they are held again from the first frame back, all at once (so
// the picture drawn before still holds them); one that changed meanwhile waits as a leave.
TEST_F(StillPictureChoiceTest, SceneryPutAwayForAWhileComesBackAtOnceWhenUnchanged) {
  struct AwayCase {
    int framesAway;
    bool repainted;
    int firstHeldFrame;  // counted from the first frame back
  };
  const int away = StaticLayer::kStillFrames;
  const AwayCase cases[] = {
      {away, false, 1},
      {StaticLayer::kForgetFrames / 2, false, 1},
      {away, true, StaticLayer::FramesToJoin(false, 1) + 1},
      {away - 1, false, StaticLayer::FramesToJoin(false, 1) + 1},  // a short absence is churn
  };
  for (const AwayCase& c : cases) {
    layer_ = std::make_unique<StaticLayer>();
    MeshRenderer& wall = Cube(0);
    MeshRenderer& sofa = Cube(2);
    const std::vector<MeshRenderer*> room = {&wall, &sofa}, nothing = {};
    ASSERT_EQ(FirstHeldFrame(room, 1, 10), StaticLayer::kFirstStillFrames + 1);
    for (int f = 0; f < 100; ++f) Frame(room);
    for (int f = 0; f < c.framesAway; ++f) Frame(nothing);
    if (c.repainted) sofa.material().color = {0.2f, 0.4f, 0.6f, 1};
    const std::vector<bool> back = Frame(room);
    const int sofaHeld = back[1] ? 1 : 1 + FirstHeldFrame(room, 1, 400);
    EXPECT_EQ(sofaHeld, c.firstHeldFrame)
        << c.framesAway << " frames away, repainted " << c.repainted;
    // The untouched wall is back in the same frame whenever the absence was long.
    EXPECT_EQ(back[0], c.framesAway >= away) << c.framesAway << " frames away";
  }
}

// A part that stops for a while and moves again, over and over (a sleeping pet's breath,
// a blink): after a few rounds it stays out, and the picture stops changing.
TEST_F(StillPictureChoiceTest, AChurningMeshStopsChangingThePicture) {
  MeshRenderer& wall = Cube(0);
  MeshRenderer& eyelid = Cube(2);
  const std::vector<MeshRenderer*> meshes = {&wall, &eyelid};
  constexpr int kPause = 45;  // frames the part stays still between moves
  std::vector<bool> last;
  int changes = 0, changesInSecondHalf = 0;
  constexpr int kFrames = 2000;
  for (int f = 1; f <= kFrames; ++f) {
    if (f % kPause == 0) eyelid.transform().SetPosition({2, 0.01f * float(f), 0});
    const std::vector<bool> held = Frame(meshes);
    if (held != last) {
      ++changes;
      if (f > kFrames / 2) ++changesInSecondHalf;
    }
    last = held;
    if (f > StaticLayer::kFirstStillFrames) {
      EXPECT_TRUE(held[0]) << "the wall stays in, frame " << f;
    }
  }
  EXPECT_LE(changes, 4) << "the wall joining, and the part joining and leaving once";
  EXPECT_EQ(changesInSecondHalf, 0);
}

// What waits to join: scenery unchanged since it appeared, until it joins; never a part
// that moved, nor one that left the picture (those are drawn as usual until they join).
TEST_F(StillPictureChoiceTest, OnlySceneryUnchangedSinceItAppearedWaitsToJoin) {
  MeshRenderer& wall = Cube(0);
  MeshRenderer& pet = Cube(3);
  MeshRenderer& door = Cube(6);
  const std::vector<MeshRenderer*> meshes = {&wall, &pet, &door};
  auto waiting = [&] {
    std::vector<bool> w = layer_->waiting();
    w.resize(meshes.size(), false);
    return w;
  };
  Frame(meshes);
  EXPECT_EQ(waiting(), (std::vector<bool>{true, true, true})) << "all new and unchanged";
  EXPECT_EQ(layer_->joiningSoon(), 3);
  pet.transform().SetPosition({3, 1, 0});
  Frame(meshes);
  EXPECT_EQ(waiting(), (std::vector<bool>{true, false, true})) << "the pet moved";
  for (int f = 3; f <= StaticLayer::kFirstStillFrames; ++f) Frame(meshes);
  EXPECT_EQ(Frame(meshes), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(waiting(), (std::vector<bool>{false, false, false})) << "joined: nothing waits";
  EXPECT_EQ(layer_->joiningSoon(), 0);
  door.transform().SetPosition({6, 1, 0});  // leaves the picture
  Frame(meshes);
  for (int f = 0; f < StaticLayer::kFirstStillFrames + 2; ++f) {
    const std::vector<bool> held = Frame(meshes);
    EXPECT_FALSE(held[2]) << "a part that left waits the full time";
    EXPECT_FALSE(waiting()[2]) << "and is not waiting to join soon";
  }
}

}  // namespace
}  // namespace ep
