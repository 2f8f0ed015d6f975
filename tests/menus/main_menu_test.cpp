/*
 * Drives the main menu through clicks, back presses and direct calls, and checks what the player
 * sees and what is stored. A case first stores the settings it needs and then enters the scene,
 * because entering fills in missing defaults and decides whether the music plays. The loader,
 * popup and instructions panels each raise a shared flag while they show, and the menu's buttons
 * look at these flags before they act. Other cases follow state across scene changes: the flags
 * must fall with their panels, while the plugin object and the stored coins must survive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/core/app_services.h"
#include "platform/core/config.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_widget.h"
#include "scenes/menu_music.h"
#include "support/game_fixture.h"

using echopet::InitializePlugins;
using echopet::InstructionsPanel;
using echopet::LoaderPanel;
using echopet::MainScene;
using echopet::PopupPanel;
using ep::PrefsStore;

class MainMenuTest : public eptest::GameTest {
 protected:
  // Stored settings belong before this call. The extra frame lets the new scene run once before
  // anything is checked.
  void Enter() {
    Load("MainScene");
    Step();
  }
  // This and the helpers below dereference what they find, so they work only while the menu scene
  // is loaded. A reference taken from them must not be kept across a scene change.
  ep::AudioSource& Music() { return *Find("UI Root")->GetComponent<ep::AudioSource>(); }
  std::string SoundSprite() { return Find("Sound")->GetComponent<ep::SpriteWidget>()->spriteName; }
  MainScene& Menu() { return *MainScene::_instance.get(); }
};

TEST_F(MainMenuTest, FirstRunStoresDefaultsPlaysMusicAndShowsSoundOn) {
  Enter();
  EXPECT_EQ(PrefsStore::GetInt("Sound"), 1);
  // A first run starts with 100 coins and the sound on, both written to the store and not just
  // assumed when read.
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 100);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_TRUE(Music().loop());
  EXPECT_EQ(SoundSprite(), "volume-btn");
  EXPECT_TRUE(log.Contains("querying....!!"));
  EXPECT_EQ(MainScene::_instance.get(), Find("UI Root")->GetComponent<MainScene>());
}

TEST_F(MainMenuTest, SoundOffIsSilentAndTheButtonTurnsItOn) {
  PrefsStore::SetInt("Sound", 0);
  PrefsStore::SetInt("MyCoins", 40);
  Enter();
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_EQ(SoundSprite(), "mute-btn");
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 40) << "an existing balance is never overwritten";
  ASSERT_TRUE(Click("Sound"));
  EXPECT_EQ(PrefsStore::GetInt("Sound"), 1);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(SoundSprite(), "volume-btn");
  EXPECT_TRUE(log.Contains("set sound 1"));
  EXPECT_TRUE(log.Contains("function called"));
  // The second click shows that the button switches both ways and that the store, the icon and the
  // music stay in step.
  ASSERT_TRUE(Click("Sound"));
  EXPECT_EQ(PrefsStore::GetInt("Sound"), 0);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_TRUE(log.Contains("set sound 0"));
}

TEST_F(MainMenuTest, SoundToggleIgnoresOnlyTheInstructionsPanel) {
  Enter();
  // One row: what is opened over the menu, how, and whether the sound button should still work
  // under it.
  struct Case {
    const char* what;
    std::function<void()> open;
    bool toggles;
  };
  const Case cases[] = {
      {"instructions", [&] { Menu().InstructionsOFAugmented(); }, false},
      {"popup", [&] { Menu().ActivatePopup("hello", false); }, true},
      {"loader", [&] { Menu().loaderPanel->SetActive(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    const int before = PrefsStore::GetInt("Sound");
    Menu().Sound();  // the button is under the panel; call what its click calls
    // Comparing with the value from before the call asks only whether the switch moved, whichever
    // way it stood.
    EXPECT_EQ(PrefsStore::GetInt("Sound") != before, c.toggles);
    // Puts the sound back on after a row that switched it, so the rows do not depend on each
    // other.
    if (PrefsStore::GetInt("Sound") != 1) Menu().Sound();
    // A panel left open would keep its flag up and spoil the next row. Find skips hidden panels,
    // so only the open one is closed.
    for (const char* panel : {"instructionsPanel", "popUpPanel", "loaderPanel"})
      if (auto* o = Find(panel)) o->SetActive(false);
  }
}

TEST_F(MainMenuTest, ModalPanelsRefuseTheMenuButtons) {
  Enter();
  struct Flag {
    const char* name;
    // A pointer to the flag itself, so a row can raise it without opening its panel; what refuses
    // the buttons is then the flag alone.
    ep::PerRun<bool>* flag;
  };
  const Flag flags[] = {{"loader", &LoaderPanel::loaderActive},
                        {"popup", &PopupPanel::popupPanelActive},
                        {"rate me", &echopet::RateMe::rateMeOn},
                        {"instructions", &InstructionsPanel::instructionPanelPresent}};
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    *f.flag = true;
    Menu().Play();
    Menu().AugmentedReality();
    Menu().InstructionsOFAugmented();
    // A load that had been started wrongly would show itself within these frames, as a running
    // load, a new scene or a panel.
    Step(3);
    EXPECT_FALSE(engine->scenes().loading());
    EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
    EXPECT_FALSE(Find("loaderPanel"));
    EXPECT_FALSE(Find("instructionsPanel"));
    *f.flag = false;
  }
}

TEST_F(MainMenuTest, PlayLoadsTheRoomBehindABarThatFollowsTheLoad) {
  // A room that takes eight frames to build, so the bar has something to follow.
  engine->scenes().Replace("MainRoom", [](ep::SceneSteps& steps) {
    // Each step is built in a frame of its own, so the progress grows by an eighth per frame. The
    // index is captured by value, because the steps run after the loop has ended.
    for (int i = 0; i < 8; ++i) steps.Add([i] { ep::CreateObject("part" + std::to_string(i)); });
  });
  Enter();
  ASSERT_TRUE(Click("Play"));
  ASSERT_NE(Find("loaderPanel"), nullptr);
  EXPECT_TRUE(LoaderPanel::loaderActive);
  EXPECT_TRUE(LoaderPanel::asyncLoad);
  std::vector<float> fills;
  for (int i = 0; i < 30 && ep::scenes::ActiveName() == "MainScene"; ++i) {
    auto* fill = Find("myFillingSprite");
    // The sample is taken before the frame advances, so entry 0 is the bar as it looks right after
    // the click.
    if (fill) fills.push_back(fill->GetComponent<ep::SpriteWidget>()->fillAmount);
    Step();
    // This holds in one round only, since each round with a visible bar adds one sample.
    if (fills.size() == 3) {
      ASSERT_TRUE(Click("Play"));  // refused: a new load would restart the bar
    }
  }
  EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom");
  ASSERT_GE(fills.size(), 8u);
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << "the bar only moves forward";
  // The bar shows the progress polled at the start of each frame's sequences.
  EXPECT_FLOAT_EQ(fills[2], 1.0f / 8) << "it shows the load's progress, not its own cycle";
  EXPECT_FLOAT_EQ(fills[5], 4.0f / 8);
  // The last of the eight parts exists, so the scene was switched only after the whole room was
  // built.
  EXPECT_NE(Find("part7"), nullptr);
  EXPECT_FALSE(LoaderPanel::loaderActive) << "the panel went with its scene";
}

TEST_F(MainMenuTest, LoaderShownAloneCyclesAboutOnceASecond) {
  Enter();
  // Reached through its parent, because Find on its own passes over hidden objects. Switching the
  // panel on like this starts no load, so the bar has no progress to follow.
  Find("UI Root")->transform().Find("loaderPanel")->gameObject().SetActive(true);
  auto* fill = Find("myFillingSprite")->GetComponent<ep::SpriteWidget>();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);
  float highest = 0;
  int wraps = 0;
  float previous = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    highest = std::max(highest, fill->fillAmount);
    // A fill lower than the one before means that the bar has started over, which is what is
    // counted as a cycle.
    if (fill->fillAmount < previous) ++wraps;
    previous = fill->fillAmount;
  }
  // The bar must come close to full before it starts again; wraps alone would also be counted for
  // a bar that turns back early.
  EXPECT_GT(highest, 0.95f);
  EXPECT_EQ(wraps, 2) << "two seconds, two cycles";
}

TEST_F(MainMenuTest, OneBackPressClosesOnlyTheTopmostPanel) {
  Enter();
  Menu().ActivatePopup("Really?", true);
  EXPECT_TRUE(PopupPanel::popupPanelActive);
  // The first of three presses. Each may do one thing only, so the popup has to use this one up
  // before the menu can take it as a wish to quit.
  PressBack();
  EXPECT_FALSE(PopupPanel::popupPanelActive);
  EXPECT_FALSE(engine->quitRequested()) << "the press closed the popup and nothing else";

  ASSERT_TRUE(Click("InstructionsOFAugmented"));
  EXPECT_TRUE(InstructionsPanel::instructionPanelPresent);
  PressBack();
  EXPECT_FALSE(InstructionsPanel::instructionPanelPresent);
  EXPECT_FALSE(engine->quitRequested());

  // No panel is open any more, so the same key now reaches the menu itself.
  PressBack();
  EXPECT_TRUE(engine->quitRequested()) << "on a bare menu the back key quits";
}

TEST_F(MainMenuTest, PopupShowsOneOkOrThePairAndAReplacedOkHandlerRunsAlone) {
  Enter();
  PopupPanel& popup = *Menu().panelScript.get();
  // The second argument chooses the buttons: true shows the OK and Cancel pair, false the single
  // OK.
  Menu().ActivatePopup("Do you want to buy the character?", true);
  EXPECT_TRUE(popup.okCancelParent->activeSelf());
  EXPECT_FALSE(popup.individualOk->activeSelf());
  EXPECT_EQ(popup.poupLabel->text, "Do you want to buy the character?");
  int first = 0, second = 0;
  auto& ok = *popup.okButton->GetComponent<ep::Button>();
  // Set replaces the handler instead of adding to it. This first one is not run, as the popup is
  // cancelled, and it must be gone when the next question sets its own; otherwise one OK would buy
  // two things. Both handlers capture locals of this test, so they must not be clicked after it
  // ends.
  ok.onClick.Set(popup, [&] { ++first; });
  ASSERT_TRUE(Click("cancelButton"));
  EXPECT_FALSE(PopupPanel::popupPanelActive);

  Menu().ActivatePopup("Do you want to buy the room for 250 coins?", true);
  ok.onClick.Set(popup, [&] {
    // The popup is closed by the handler itself here, so this click does what a real purchase
    // handler has to do as well.
    popup.Cancel();
    ++second;
  });
  ASSERT_TRUE(Click("okButton"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  Menu().ActivatePopup("You do not have enough coins to buy the character!", false);
  EXPECT_FALSE(popup.okCancelParent->activeSelf());
  EXPECT_TRUE(popup.individualOk->activeSelf());
  ASSERT_TRUE(Click("individualOk"));
  EXPECT_FALSE(PopupPanel::popupPanelActive);
}

TEST_F(MainMenuTest, FlagsFollowThePanelsAcrossASceneChange) {
  Enter();
  Menu().ActivatePopup("hi", false);
  // Showing the panel is enough to raise its flag; no menu method is needed for it.
  Menu().instructionsPanel->SetActive(true);
  Menu().loaderPanel->SetActive(true);
  EXPECT_TRUE(PopupPanel::popupPanelActive && InstructionsPanel::instructionPanelPresent &&
              LoaderPanel::loaderActive);
  ep::scenes::Load("MainRoom");
  Step();
  // The flags are shared and not part of the scene. One left up after its panel has gone would
  // make the menu refuse its buttons on the next visit.
  EXPECT_FALSE(PopupPanel::popupPanelActive);
  EXPECT_FALSE(InstructionsPanel::instructionPanelPresent);
  EXPECT_FALSE(LoaderPanel::loaderActive);
}

TEST_F(MainMenuTest, ReenteringTheMenuKeepsOneInitializePlugins) {
  Enter();
  InitializePlugins* first = InitializePlugins::_instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(InitializePlugins::once);
  // A balance different from the default of 100, so a second run of the first-start code would be
  // noticed.
  PrefsStore::SetInt("MyCoins", 7);
  ep::scenes::Load("MainRoom");
  Step();
  EXPECT_EQ(InitializePlugins::_instance.get(), first) << "it survives the load";
  ep::scenes::Load("MainScene");
  Step(2);
  EXPECT_EQ(InitializePlugins::_instance.get(), first);
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 7);
  // The menu scene brings its own copy each time it loads. The newcomer has to give way to the one
  // that survived, which the single log line below confirms too.
  EXPECT_EQ(ep::FindComponentsOfType<InitializePlugins>().size(), 1u);
  EXPECT_EQ(log.Count("querying....!!"), 1);
}

TEST_F(MainMenuTest, InstructionsDocumentOpensOnlyAWebAddress) {
  std::vector<std::string> opened;
  // Stands in for the system's browser and records the address. It captures a local list by
  // reference, so it has to be taken out again before the test ends.
  ep::app::SetAddressOpener([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  Enter();
  Menu().InstructionsOFAugmented();
  ep::Config config;
  config.instructionsAddress = "https://echopet.example.org/guide.pdf";
  ep::Config::Set(config);
  ASSERT_TRUE(Click("OpenImageUrl"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://echopet.example.org/guide.pdf"}));
  // No address at all, a local file and a mail address: each click is refused with exactly one log
  // line, and the opener is not called.
  for (const char* bad : {"", "file:///etc/passwd", "mailto:someone@example.org"}) {
    config.instructionsAddress = bad;
    ep::Config::Set(config);
    log.Clear();
    ASSERT_TRUE(Click("OpenImageUrl"));
    EXPECT_EQ(log.lines().size(), 1u) << bad;
  }
  // Still only the first address, so none of the three bad ones got through.
  EXPECT_EQ(opened.size(), 1u);
  // Settings and opener are shared by the whole process, so both are put back for whatever runs
  // next.
  ep::Config::Set({});
  ep::app::SetAddressOpener(nullptr);
}

// A first start shows the menu before its tune is made: the tune joins the music source
// once the worker is done, and plays if the sounds are on. (Each case runs in a process of
// its own, where the tune is not made yet.)
class MenuTuneArrivalTest : public MainMenuTest, public testing::WithParamInterface<int> {};

TEST_P(MenuTuneArrivalTest, ATuneStillBeingMadeJoinsTheMenuWhenItIsDone) {
  const int sound = GetParam();
  PrefsStore::SetInt("Sound", sound);
  // Started before the menu is entered, so the scene comes up while the tune may still be in the
  // making.
  echopet::PrepareMenuMusicInBackground();
  Enter();
  // Frames go on while the worker makes the tune (bounded, in case it never comes).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Music().clip() && std::chrono::steady_clock::now() < giveUp) {
    Step();
    // A short sleep leaves the processor to the worker instead of spinning through frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(Music().clip());
  EXPECT_EQ(Music().clip().name(), "menuMusic");
  EXPECT_TRUE(Music().loop());
  // The late tune obeys the stored switch: it starts by itself with 1 and stays silent with 0.
  EXPECT_EQ(Music().isPlaying(), sound == 1);
  ASSERT_TRUE(Click("Sound"));  // the button works on the tune that came late
  // One click turns the switch over, so the expected result is the opposite of the one before.
  EXPECT_EQ(Music().isPlaying(), sound != 1);
}

// Both settings are needed: 1 shows that a late tune starts, and 0 that its arrival does not break
// the silence.
INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, MenuTuneArrivalTest, testing::Values(1, 0));
