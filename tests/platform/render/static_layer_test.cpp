// Which meshes the still picture holds: scenery that never moved joins within a few
// frames, a mesh that moved waits the full time, and one that keeps leaving waits longer
// each time, so that it stops making the picture be drawn again.
#include "platform/render/static_layer.h"

#include <gtest/gtest.h>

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
    std::vector<bool> held = layer_.Choose(candidates_, 1);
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
  StaticLayer layer_;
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

}  // namespace
}  // namespace ep
