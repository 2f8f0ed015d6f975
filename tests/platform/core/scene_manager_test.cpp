/*
 * Follows scenes from registration to the switch. A builder adds steps, a load asks for a scene,
 * and stepping the engine runs the steps and swaps the scenes at the end of a frame. Recorder
 * components write their create and destroy events into a journal, so the tests can check order as
 * well as the final state. The free functions take no engine argument, so each test makes its
 * engine before calling them.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "support/recorder.h"

using eptest::Journal;
using eptest::Recorder;

namespace {

int g_survivingStatic = 0;

// Gives the tests a scene of one step and one of four, so that a background load of MainRoom takes
// several frames. The builders keep a reference to the journal, which must therefore outlive the
// engine.
void RegisterTwoScenes(ep::SceneManager& scenes, Journal& j) {
  scenes.Register("MainScene", 0, [&j](ep::SceneSteps& steps) {
    steps.Add([&j] { ep::CreateObject("menu").AddComponent<Recorder>(j, "menu"); });
  });
  scenes.Register("MainRoom", 1, [&j](ep::SceneSteps& steps) {
    // Each step copies i, because the steps can run after this loop has ended.
    for (int i = 0; i < 4; ++i)
      steps.Add([&j, i] {
        ep::CreateObject("room" + std::to_string(i))
            .AddComponent<Recorder>(j, "room" + std::to_string(i));
      });
  });
}

}  // namespace

TEST(Scenes, LoadNowSwitchesAtTheFrameEndRemovingOldObjectsButNotSurvivors) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  RegisterTwoScenes(engine.scenes(), j);
  ASSERT_TRUE(ep::scenes::Load("MainScene"));
  engine.Step();
  EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
  ep::GameObject& keeper = ep::CreateObject("InitializePlugins");
  ep::KeepAcrossLoads(keeper);
  g_survivingStatic = 7;

  // Loads by build index; 1 is MainRoom. The request changes nothing until the frame is stepped.
  ep::scenes::Load(1);
  EXPECT_NE(ep::FindObject("menu"), nullptr) << "switches at the end of the frame";
  engine.Step();
  EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom");
  EXPECT_EQ(ep::scenes::ActiveBuildIndex(), 1);
  EXPECT_EQ(ep::FindObject("menu"), nullptr);
  EXPECT_NE(ep::FindObject("room3"), nullptr);
  EXPECT_NE(ep::FindObject("InitializePlugins"), nullptr);
  EXPECT_EQ(g_survivingStatic, 7);
  // The old object must have been told of its end, not merely dropped from the search.
  EXPECT_NE(std::find(j.begin(), j.end(), "menu.destroy"), j.end());
}

TEST(Scenes, BackgroundLoadReportsMonotoneProgressAndSwitchesWhenDone) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  RegisterTwoScenes(engine.scenes(), j);
  ep::scenes::Load("MainScene");
  engine.Step();
  auto load = ep::scenes::LoadAsync("MainRoom");
  ASSERT_TRUE(load);
  std::vector<float> progress;
  int frames = 0;
  // The limit of 50 keeps a load that never finishes from hanging the test.
  while (!load->isDone() && frames < 50) {
    engine.Step();
    ++frames;
    progress.push_back(load->progress());
    // The frame that finishes the load also switches, so the old scene is expected only before
    // that.
    if (!load->isDone()) {
      EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
      EXPECT_NE(ep::FindObject("menu"), nullptr);
      EXPECT_EQ(ep::FindObject("room0"), nullptr) << "the new scene stays hidden while it builds";
    }
  }
  // One step is built per frame, so the four steps of MainRoom report 0.25, 0.5, 0.75 and 1.
  EXPECT_EQ(frames, 4);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.front(), 0.25f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom");
  // Handlers of the new scene's objects ran only once it became current.
  const auto firstRoom = std::find(j.begin(), j.end(), "room0.create");
  const auto menuGone = std::find(j.begin(), j.end(), "menu.destroy");
  // Compares positions in the journal: the old scene is torn down before the first object of the
  // new one is created.
  EXPECT_LT(menuGone - j.begin(), firstRoom - j.begin());
}

TEST(Scenes, UnknownNamesAreRefusedWithALogLineAndNoSwitch) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  RegisterTwoScenes(engine.scenes(), j);
  ep::scenes::Load("MainScene");
  engine.Step();
  ep::logging::Capture log;
  EXPECT_FALSE(ep::scenes::Load("Nowhere"));
  EXPECT_FALSE(ep::scenes::LoadAsync("Nowhere"));
  EXPECT_FALSE(ep::scenes::Load(9));
  engine.Step();
  EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
  // Three refusals, by name, in the background and by index, must give one line each.
  EXPECT_EQ(log.Count("no scene"), 3);
}

TEST(Scenes, DelayedCallsOfTheOldSceneDieWithIt) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  RegisterTwoScenes(engine.scenes(), j);
  ep::scenes::Load("MainScene");
  engine.Step();
  int n = 0;
  ep::FindObject("menu")->GetComponent<Recorder>()->Invoke("Late", 0.5f, [&] { ++n; });
  ep::scenes::Load("MainRoom");
  // Runs well past the half second, by which time the call would have come if it had survived the
  // switch in the first frame.
  engine.StepFrames(60);
  EXPECT_EQ(n, 0);
}

TEST(Scenes, RegisterRefusesATakenNameOrIndexAndSaysWhich) {
  ep::Engine engine;
  ep::logging::Capture log;
  auto build = [](ep::SceneSteps&) {};
  ASSERT_TRUE(engine.scenes().Register("MainScene", 0, build));
  struct Case {
    const char* name;
    int index;
    const char* says;
  };
  // Each case breaks one rule only: a taken name with a free index, then a free name with a taken
  // index.
  for (const Case& c : {Case{"MainScene", 1, "\"MainScene\" is registered twice"},
                        Case{"MainRoom", 0, "build index 0, which \"MainScene\" has"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(engine.scenes().Register(c.name, c.index, build));
    EXPECT_TRUE(log.Contains(c.says));
  }
  // A refused registration must leave the list as it was.
  EXPECT_EQ(engine.scenes().Names(), std::vector<std::string>{"MainScene"});
  EXPECT_EQ(engine.scenes().NameOfIndex(0), "MainScene");
}

TEST(Scenes, ReplaceGivesAKnownSceneAnotherBuilder) {
  ep::Engine engine;
  engine.scenes().Register("MainScene", 0,
                           [](ep::SceneSteps& s) { s.Add([] { ep::CreateObject("old"); }); });
  // Replace does not register a name it does not know.
  EXPECT_FALSE(engine.scenes().Replace("Nowhere", [](ep::SceneSteps&) {}));
  ASSERT_TRUE(engine.scenes().Replace(
      "MainScene", [](ep::SceneSteps& s) { s.Add([] { ep::CreateObject("new"); }); }));
  // Builds the scene without a frame being stepped, so the world can be checked right away.
  ASSERT_TRUE(engine.LoadSceneImmediately("MainScene"));
  EXPECT_TRUE(engine.world().Find("new"));
  EXPECT_FALSE(engine.world().Find("old"));
}
