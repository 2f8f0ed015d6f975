// The scenario runner's UI commands, end to end through the real probes and input.
#include <gtest/gtest.h>

#include "app/scenario.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/ui_test_rig.h"

namespace ep {
namespace {

// A menu: the Play button shows "Playing" on a label and starts the mascot's dance.
struct Menu : Component {
  LabelWidget* status = nullptr;
  ClipPlayer* mascot = nullptr;
  // Builds the whole menu when the component is added, so the names the scripts use exist before
  // the first step.
  void OnCreate() override {
    GameObject& root = testing::MakeRoot();
    GameObject& label = CreateObject("statusLabel", &root.transform());
    label.transform().SetLocalPosition({270, 800, 0});
    status = &label.AddComponent<LabelWidget>();
    status->text = "Ready";
    Button& play = testing::MakeButton("Play", root, {270, 300}, {200, 80});
    play.onClick.Add(*this, [this] {
      status->text = "Playing";
      mascot->Play("Dance");
    });
    Button& locked = testing::MakeButton("Gym", root, {270, 100}, {200, 80});
    locked.onClick.Add([this] { status->text = "Gym"; });
    // The button keeps its handler while disabled, so a click that wrongly got through would show
    // up as the text "Gym".
    locked.SetIsEnabled(false);
    GameObject& cat = CreateObject("Cat");
    mascot = &cat.AddComponent<ClipPlayer>();
    AnimationClip dance("Dance", WrapMode::Loop);
    // The clip loops, so the dance is still playing however many frames a script waits before it
    // asks.
    dance.Position("", 0, {0, 0, 0}).SetLength(1);
    mascot->AddClip(dance);
  }
};

// Runs a script against a fresh menu and returns the failure message, or an empty string when the
// script passed. Tests can thus compare with "" or search the message for the expected reason. The
// engine comes first because the menu's objects are created in it, and the 600 steps bound a
// script that never ends.
std::string RunScenario(const std::string& script) {
  Engine engine;
  CreateObject("menu").AddComponent<Menu>();
  std::string error;
  auto scenario = Scenario::Parse(script, "test.scn", error);
  EXPECT_TRUE(scenario) << error;
  ScenarioRunner runner(std::move(*scenario));
  runner.Attach(engine);
  for (int i = 0; i < 600 && !runner.finished(); ++i) engine.Step();
  EXPECT_TRUE(runner.finished());
  return runner.failed() ? runner.failure() : "";
}

TEST(UiScenario, ClickingAButtonByNameRunsItsClickList) {
  // Checking "Ready" first shows that "Playing" comes from the click and was not there from the
  // start.
  EXPECT_EQ(RunScenario("expect text @statusLabel \"Ready\"\n"
                        "click @Play\n"
                        "wait 1f\n"
                        "expect text @statusLabel \"Playing\"\n"
                        "expect playing @Cat \"Dance\"\n"),
            "");
}

TEST(UiScenario, ATapOnTheButtonsScreenPointClicksItToo) {
  // Unlike click, a tap goes through pointer input at the button's place on screen, and the two
  // frames of waiting let the press and release both be handled.
  EXPECT_EQ(RunScenario("tap @Play\nwait 2f\nexpect text @statusLabel \"Playing\"\n"), "");
}

TEST(UiScenario, ExpectationsFailOnWrongTextDisabledButtonsAndNonButtons) {
  EXPECT_NE(RunScenario("expect text @statusLabel \"Playing\"\n").find("its text is \"Ready\""),
            std::string::npos);
  // Clicking the disabled button does not fail the script by itself. The failure comes from the
  // next line, which finds the text unchanged.
  EXPECT_NE(
      RunScenario("click @Gym\nexpect text @statusLabel \"Gym\"\n").find("its text is \"Ready\""),
      std::string::npos);
  EXPECT_NE(RunScenario("click @statusLabel\n").find("is not a button"), std::string::npos);
  EXPECT_NE(RunScenario("expect playing @Cat \"Dance\"\n").find("does not play"),
            std::string::npos);
}

}  // namespace
}  // namespace ep
