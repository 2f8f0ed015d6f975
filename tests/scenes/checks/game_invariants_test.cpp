// The monkey's rules: a played purchase and a walk through the rooms break none of them;
// each kind of fault breaks the rule that names it.
#include "scenes/checks/game_invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "shop/initialize_plugins.h"
#include "support/game_fixture.h"

namespace {

using echopet::GameInvariants;
using ep::PrefsStore;

// Runs the game one frame at a time and asks a single GameInvariants object about the engine after
// each step. SetUp first lets that object see a sound living room with 1000 coins, because some
// rules compare a frame with what was seen before. Two tests then play legally or remove a bought
// room, and the parameterized one applies a Fault to the running engine and looks for its message
// in the first broken rule.
class Invariants : public eptest::GameTest {
 protected:
  void SetUp() override {
    PrefsStore::SetInt("MyCoins", 1000);
    Load("MainRoom");
    // These frames give the rules their starting picture. Without them a balance of 800 would have
    // no earlier 1000 to be compared with.
    StepAndCheck(3);
  }
  // Steps and checks after every frame, as the monkey does; the first broken rule.
  std::optional<std::string> StepAndCheck(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step();
      // Returns at once, so the remaining frames are not run and a later complaint cannot replace
      // the first one.
      if (auto broken = rules.Check(*engine)) return broken;
    }
    return std::nullopt;
  }
  GameInvariants rules;
};

TEST_F(Invariants, APurchaseAndRoomChangesBreakNone) {
  ASSERT_TRUE(Click("Gym"));
  EXPECT_EQ(StepAndCheck(), std::nullopt);
  ASSERT_TRUE(Click("okButton"));
  EXPECT_EQ(StepAndCheck(3), std::nullopt);
  ASSERT_EQ(PrefsStore::GetInt("Gym"), 1);
  ASSERT_TRUE(Click("individualOk"));
  ASSERT_TRUE(Click("BathRoom"));
  EXPECT_EQ(StepAndCheck(60), std::nullopt);
  EXPECT_EQ(engine->scenes().activeName(), "BathRoom");
  PressBack();
  EXPECT_EQ(StepAndCheck(60), std::nullopt);
}

TEST_F(Invariants, ABoughtRoomTakenAwayBreaksARule) {
  PrefsStore::SetInt("PlayGround", 1);
  // This check has to come before the deletion: the rules must see the key present in one frame to
  // notice it gone in the next.
  EXPECT_EQ(StepAndCheck(), std::nullopt) << "a key may come";
  PrefsStore::DeleteKey("PlayGround");
  const auto broken = StepAndCheck();
  ASSERT_TRUE(broken.has_value());
  EXPECT_EQ(*broken, "the bought \"PlayGround\" was taken away");
}

struct Fault {
  const char* what;
  std::function<void(ep::Engine&)> make;
  const char* broken;
};

class InvariantFault : public Invariants, public testing::WithParamInterface<Fault> {};

TEST_P(InvariantFault, BreaksTheRuleThatNamesIt) {
  GetParam().make(*engine);
  // More than one frame is needed for the duplicate plugin object, whose rule lets it live through
  // its first frame.
  const auto broken = StepAndCheck(3);
  ASSERT_TRUE(broken.has_value());
  // A substring is enough, since some rows give only part of the message, such as "outside the
  // fairy game".
  EXPECT_NE(broken->find(GetParam().broken), std::string::npos) << *broken;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InvariantFault,
    testing::Values(
        Fault{"CoinsSpentOnNothing", [](ep::Engine&) { PrefsStore::SetInt("MyCoins", 800); },
              "coins went from 1000 to 800 and nothing was bought"},
        Fault{"CoinsFromNowhere", [](ep::Engine&) { PrefsStore::SetInt("MyCoins", 1200); },
              "outside the fairy game"},
        Fault{"ANegativeBalance", [](ep::Engine&) { PrefsStore::SetInt("MyCoins", -1); },
              "the coin balance is negative"},
        Fault{"APopupFlagWithoutItsPanel",
              [](ep::Engine&) { echopet::PopupPanel::popupPanelActive = true; },
              "PopupPanel.popupPanelActive is true while the popup does not show"},
        Fault{"ALoaderFlagWithoutItsPanel",
              [](ep::Engine&) { echopet::LoaderPanel::loaderActive = true; },
              "LoaderPanel.loaderActive is true"},
        Fault{"ASecondPluginObjectThatStays",
              [](ep::Engine&) {
                echopet::InitializePlugins::once = false;  // the new one claims the role
                ep::CreateObject("InitializePlugins").AddComponent<echopet::InitializePlugins>();
              },
              "a second InitializePlugins outlived its first frame"},
        Fault{"AnObjectLeftFromAnUnloadedScene",
              [](ep::Engine& e) {
                // Taken before the load, while it still names the scene that is about to go.
                const int old = e.world().currentScene();
                e.scenes().LoadNow("BedRoom");
                e.StepFrames(1);
                e.world().SetCreationScene(old);
                e.world().Create("Straggler");
                // Points creation back at the live scene, so that Straggler is the only object
                // made under the old one.
                e.world().SetCreationScene(e.world().currentScene());
              },
              "\"Straggler\" of an unloaded scene is still there"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
